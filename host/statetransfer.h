// The host's copy of a processor's state into its controller, as after loading a project.
#pragma once

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>

namespace ozu
{
namespace host
{

// getState into a memory stream, rewind, setComponentState. Answers the first failing result.
Steinberg::tresult transferState (Steinberg::Vst::IComponent* component,
                                  Steinberg::Vst::IEditController* controller);

// The component's state stream as bytes (empty when getState fails).
std::string readState (Steinberg::Vst::IComponent* component);

// A stream holding `bytes`, at its start: a saved state as a host hands it back.
Steinberg::IPtr<Steinberg::IBStream> stateStream (const std::string& bytes);

} // namespace host
} // namespace ozu
