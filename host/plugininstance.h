// A processor with its controller, created and wired in a DAW's order: create and initialize the
// component, activate its default-active buses, create and initialize the controller it names,
// connect the two through the host, copy the component's state into the controller. The destructor
// undoes it in reverse.
#pragma once

#include "host/connection.h"
#include "host/runloop.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>
#include <string>

namespace ozu
{
namespace host
{

class PluginInstance
{
public:
	// Null on failure, with the step that failed in `error`. `hostContext` goes to both
	// initialize calls; `componentHandler` (optional) to the controller.
	static std::unique_ptr<PluginInstance>
	create (Steinberg::IPluginFactory* factory, const Steinberg::TUID processorClass,
	        Steinberg::FUnknown* hostContext, RunLoop& runLoop, std::string& error,
	        Steinberg::Vst::IComponentHandler* componentHandler = nullptr);
	~PluginInstance ();
	PluginInstance (const PluginInstance&) = delete;
	PluginInstance& operator= (const PluginInstance&) = delete;

	Steinberg::Vst::IComponent* component () const { return componentPtr; }
	Steinberg::Vst::IAudioProcessor* processor () const { return processorPtr; }
	Steinberg::Vst::IEditController* controller () const { return controllerPtr; }

	// setupProcessing with the given values; answers the processor's result.
	Steinberg::tresult setupProcessing (Steinberg::int32 symbolicSampleSize,
	                                    Steinberg::int32 maxSamplesPerBlock, double sampleRate,
	                                    Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
	// setActive on the component, then setProcessing on the processor (whose result is ignored,
	// as hosts do for plug-ins that do not implement it).
	Steinberg::tresult activate ();
	Steinberg::tresult deactivate ();
	bool isActive () const { return active; }

	// Copies the component's state into the controller again.
	Steinberg::tresult transferState ();

private:
	PluginInstance () = default;
	// As DAWs do: every bus flagged kDefaultActive is activated; the others wait for the host.
	void activateDefaultBuses ();

	Steinberg::IPtr<Steinberg::Vst::IComponent> componentPtr;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorPtr;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controllerPtr;
	std::unique_ptr<Connection> connection;
	bool componentInitialized{false};
	bool controllerInitialized{false};
	bool active{false};
};

} // namespace host
} // namespace ozu
