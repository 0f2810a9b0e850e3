// One effect from a loaded module, driven through the usual host sequence: create the
// component and its controller, initialise both, connect them, carry the state across, and
// undo all of it in reverse order when the session ends.
#pragma once

#include "host/connection.h"
#include "host/hostcontext.h"
#include "host/runloop.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>
#include <string>
#include <vector>

namespace ozu::cli
{

class EffectSession
{
public:
	// Creates the factory's first "Audio Module Class" and the controller it names. Throws
	// std::runtime_error when there is none or it cannot be created or initialised.
	EffectSession (Steinberg::IPluginFactory* factory, Steinberg::FUnknown* hostContext,
	               host::RunLoop& runLoop);
	~EffectSession ();
	EffectSession (const EffectSession&) = delete;
	EffectSession& operator= (const EffectSession&) = delete;

	Steinberg::Vst::IComponent* component () const { return componentPtr; }
	Steinberg::Vst::IAudioProcessor* processor () const { return processorPtr; }
	// Null when the effect has no controller.
	Steinberg::Vst::IEditController* controller () const { return controllerPtr; }
	const std::string& className () const { return name; }

	// Hands the component's state to the controller, as hosts do after creation.
	void transferState ();
	// Sets the component's state from bytes, then the controller's. Throws when refused.
	void loadState (const std::string& bytes);
	std::string saveState ();

private:
	void teardown ();

	std::string name;
	Steinberg::IPtr<Steinberg::Vst::IComponent> componentPtr;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorPtr;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPtr;
	bool componentInitialized{false};
	bool controllerInitialized{false}; // a controller of its own, not the component itself
	std::unique_ptr<host::Connection> connection;
};

} // namespace ozu::cli
