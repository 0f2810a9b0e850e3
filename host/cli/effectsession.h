// The module's first audio effect, made ready as a DAW makes it (host::PluginInstance), with the
// state files of the command line on top.
#pragma once

#include "host/plugininstance.h"
#include "host/runloop.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <memory>
#include <string>

namespace ozu::cli
{

class EffectSession
{
public:
	// Creates the factory's first "Audio Module Class" and the controller it names. Throws
	// std::runtime_error when there is none or it cannot be created or initialised.
	EffectSession (Steinberg::IPluginFactory* factory, Steinberg::FUnknown* hostContext,
	               host::RunLoop& runLoop);

	host::PluginInstance& instance () { return *plugin; }
	Steinberg::Vst::IComponent* component () const { return plugin->component (); }
	Steinberg::Vst::IAudioProcessor* processor () const { return plugin->processor (); }
	Steinberg::Vst::IEditController* controller () const { return plugin->controller (); }
	const std::string& className () const { return name; }

	// Sets the component's state from bytes, then hands it to the controller. Throws when the
	// component refuses it.
	void loadState (const std::string& bytes);
	// The component's state. Throws when the component cannot write it.
	std::string saveState ();

private:
	std::string name;
	std::unique_ptr<host::PluginInstance> plugin;
};

} // namespace ozu::cli
