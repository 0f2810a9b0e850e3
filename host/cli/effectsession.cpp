#include "effectsession.h"

#include "host/classinfo.h"
#include "host/createinstance.h"
#include "host/statetransfer.h"

#include "public.sdk/source/common/memorystream.h"

#include <stdexcept>

namespace ozu::cli
{

using namespace Steinberg;
using namespace Steinberg::Vst;

EffectSession::EffectSession (IPluginFactory* factory, FUnknown* hostContext,
                              host::RunLoop& runLoop)
{
	// Whatever was made before a failure is terminated and released again.
	try
	{
		const auto classes = host::listClasses (factory);
		const host::ClassInfo* effectClass = host::findClass (classes, kVstAudioEffectClass);
		if (!effectClass)
			throw std::runtime_error ("the module has no audio effect class");
		name = effectClass->name;

		componentPtr = host::createInstance<IComponent> (factory, effectClass->cid);
		if (!componentPtr)
			throw std::runtime_error ("cannot create the component of '" + name + "'");
		processorPtr = FUnknownPtr<IAudioProcessor> (componentPtr);
		if (!processorPtr)
			throw std::runtime_error ("'" + name + "' is not an audio processor");
		if (componentPtr->initialize (hostContext) != kResultOk)
			throw std::runtime_error ("'" + name + "' refused to initialise");
		componentInitialized = true;

		// A single-component effect answers IEditController itself; otherwise it names its class.
		controllerPtr = FUnknownPtr<IEditController> (componentPtr);
		if (!controllerPtr)
		{
			TUID controllerCid;
			if (componentPtr->getControllerClassId (controllerCid) == kResultOk)
			{
				controllerPtr = host::createInstance<IEditController> (factory, controllerCid);
				if (!controllerPtr)
					throw std::runtime_error ("cannot create the controller of '" + name + "'");
				if (controllerPtr->initialize (hostContext) != kResultOk)
					throw std::runtime_error ("the controller of '" + name +
					                          "' refused to initialise");
				controllerInitialized = true;
				connection = host::connectComponents (componentPtr, controllerPtr, runLoop);
			}
		}
	}
	catch (...)
	{
		teardown ();
		throw;
	}
}

EffectSession::~EffectSession ()
{
	teardown ();
}

void EffectSession::teardown ()
{
	if (connection)
		connection->disconnect ();
	connection.reset ();
	if (controllerInitialized)
		controllerPtr->terminate ();
	controllerInitialized = false;
	if (componentInitialized)
		componentPtr->terminate ();
	componentInitialized = false;
	controllerPtr = nullptr;
	processorPtr = nullptr;
	componentPtr = nullptr;
}

void EffectSession::transferState ()
{
	if (!controllerInitialized)
		return;
	host::transferState (componentPtr, controllerPtr);
}

void EffectSession::loadState (const std::string& bytes)
{
	auto stream = owned (new MemoryStream);
	int32 written = 0;
	stream->write (const_cast<char*> (bytes.data ()), static_cast<int32> (bytes.size ()), &written);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	if (componentPtr->setState (stream) != kResultOk)
		throw std::runtime_error ("'" + name + "' refused the state");
	if (controllerInitialized)
	{
		stream->seek (0, IBStream::kIBSeekSet, nullptr);
		controllerPtr->setComponentState (stream);
	}
}

std::string EffectSession::saveState ()
{
	// A component that writes nothing has an empty state; one that fails has none to save.
	auto stream = owned (new MemoryStream);
	if (componentPtr->getState (stream) != kResultOk)
		throw std::runtime_error ("'" + name + "' could not save its state");
	return std::string (stream->getData (), static_cast<size_t> (stream->getSize ()));
}

} // namespace ozu::cli
