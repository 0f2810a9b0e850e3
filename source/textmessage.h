// "TextMessage" as both components receive it: the UTF-16 attribute "Text" read into a bounded,
// always terminated buffer and handed to ComponentBase::receiveText as UTF-8.
#pragma once

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/vst/vstcomponentbase.h"

namespace ozu
{

// Whether the message's ID is "TextMessage".
bool isTextMessage (Steinberg::Vst::IMessage& message);

// Reads "Text" (at most 256 UTF-16 units, an unpaired surrogate read as U+FFFD) and returns what
// `receiver.receiveText` answers; kResultFalse when the message has no attribute list or no
// text. Throws nothing.
Steinberg::tresult receiveTextMessage (Steinberg::Vst::ComponentBase& receiver,
                                       Steinberg::Vst::IMessage& message);

} // namespace ozu
