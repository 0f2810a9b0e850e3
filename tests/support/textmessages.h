// Text messages as hosts send them: the SDK's host message, whose string attribute comes back
// without a terminator when it fills the reader's buffer, and a message without attributes.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <string>

namespace ozu::test
{

inline Steinberg::IPtr<Steinberg::Vst::IMessage> textMessage (const std::u16string& text,
                                                              const char* id = "TextMessage")
{
	auto message = Steinberg::owned (new Steinberg::Vst::HostMessage);
	message->setMessageID (id);
	message->getAttributes ()->setString (
	    "Text", reinterpret_cast<const Steinberg::Vst::TChar*> (text.c_str ()));
	return message;
}

class MessageWithoutAttributes : public ozu::host::RefCounted<Steinberg::Vst::IMessage>
{
public:
	Steinberg::FIDString PLUGIN_API getMessageID () override { return "TextMessage"; }
	void PLUGIN_API setMessageID (Steinberg::FIDString) override {}
	Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes () override { return nullptr; }
};

} // namespace ozu::test
