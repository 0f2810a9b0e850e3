/*
 * Creates a processor and controller pair from a factory and tears it down again. create fills the
 * interface pointers and the initialized flags step by step, so an early return hands a partly
 * built instance to the destructor, which undoes only the steps whose flags are set. activate and
 * deactivate bracket processing, and transferState can be repeated after creation.
 */
#include "host/plugininstance.h"

#include "host/createinstance.h"
#include "host/statetransfer.h"

namespace ozu
{
namespace host
{

using namespace Steinberg;

std::unique_ptr<PluginInstance> PluginInstance::create (IPluginFactory* factory,
                                                        const TUID processorClass,
                                                        FUnknown* hostContext, RunLoop& runLoop,
                                                        std::string& error,
                                                        Vst::IComponentHandler* componentHandler)
{
	error.clear ();
	// Held by unique_ptr, so each failing return below runs the destructor on what has been built
	// so far.
	std::unique_ptr<PluginInstance> instance (new PluginInstance);
	instance->componentPtr = createInstance<Vst::IComponent> (factory, processorClass);
	if (!instance->componentPtr)
	{
		error = "the factory cannot create the component";
		return nullptr;
	}
	instance->processorPtr = FUnknownPtr<Vst::IAudioProcessor> (instance->componentPtr);
	if (!instance->processorPtr)
	{
		error = "the component is no audio processor";
		return nullptr;
	}
	if (instance->componentPtr->initialize (hostContext) != kResultOk)
	{
		error = "the component's initialize failed";
		return nullptr;
	}
	// Set only after initialize succeeded, so the destructor never terminates a component whose
	// initialize failed.
	instance->componentInitialized = true;
	instance->activateDefaultBuses ();

	// A single-component plug-in is its own controller.
	instance->controllerPtr = FUnknownPtr<Vst::IEditController> (instance->componentPtr);
	if (!instance->controllerPtr)
	{
		TUID controllerClass{};
		if (instance->componentPtr->getControllerClassId (controllerClass) != kResultTrue)
		{
			error = "the component names no controller class";
			return nullptr;
		}
		instance->controllerPtr = createInstance<Vst::IEditController> (factory, controllerClass);
		if (!instance->controllerPtr)
		{
			error = "the factory cannot create the controller";
			return nullptr;
		}
		if (instance->controllerPtr->initialize (hostContext) != kResultOk)
		{
			error = "the controller's initialize failed";
			return nullptr;
		}
		instance->controllerInitialized = true;
		// Only the two-object case is connected; a single-component plug-in has no separate
		// controller to connect.
		instance->connection =
		    connectComponents (instance->componentPtr, instance->controllerPtr, runLoop);
	}
	if (componentHandler)
		instance->controllerPtr->setComponentHandler (componentHandler);
	instance->transferState ();
	return instance;
}

PluginInstance::~PluginInstance ()
{
	// Teardown runs in reverse of create: processing stops, the connection is dropped, the handler
	// is detached, then the controller is terminated before the component.
	if (active)
		deactivate ();
	if (connection)
		connection->disconnect ();
	if (controllerPtr && controllerInitialized)
	{
		controllerPtr->setComponentHandler (nullptr);
		controllerPtr->terminate ();
	}
	if (componentPtr && componentInitialized)
		componentPtr->terminate ();
	// The processor pointer is the component asked for another interface; all three references are
	// dropped here.
	controllerPtr = nullptr;
	processorPtr = nullptr;
	componentPtr = nullptr;
}

void PluginInstance::activateDefaultBuses ()
{
	for (auto type : {Vst::kAudio, Vst::kEvent})
		for (auto dir : {Vst::kInput, Vst::kOutput})
			for (int32 i = 0; i < componentPtr->getBusCount (type, dir); ++i)
			{
				Vst::BusInfo info{};
				// A bus whose info cannot be read is left inactive.
				if (componentPtr->getBusInfo (type, dir, i, info) == kResultTrue &&
				    (info.flags & Vst::BusInfo::kDefaultActive))
					componentPtr->activateBus (type, dir, i, true);
			}
}

tresult PluginInstance::setupProcessing (int32 symbolicSampleSize, int32 maxSamplesPerBlock,
                                         double sampleRate, int32 processMode)
{
	Vst::ProcessSetup setup{processMode, symbolicSampleSize, maxSamplesPerBlock, sampleRate};
	return processorPtr->setupProcessing (setup);
}

tresult PluginInstance::activate ()
{
	tresult result = componentPtr->setActive (true);
	if (result != kResultOk)
		return result;
	active = true;
	processorPtr->setProcessing (true);
	return kResultOk;
}

tresult PluginInstance::deactivate ()
{
	// Mirrors activate: processing stops before the component is deactivated, and the flag is
	// cleared whatever setActive answers.
	processorPtr->setProcessing (false);
	active = false;
	return componentPtr->setActive (false);
}

tresult PluginInstance::transferState ()
{
	// For a single-component plug-in controllerInitialized stays false, so this answers
	// kResultFalse without copying.
	if (controllerPtr.get () == nullptr || !controllerInitialized)
		return kResultFalse;
	return ozu::host::transferState (componentPtr, controllerPtr);
}

} // namespace host
} // namespace ozu
