/*
 * Finds a module's audio effect class, creates it through host::PluginInstance and moves component
 * state in and out as byte strings. loadState feeds one stream to the component and then rewinds
 * it for a separate controller, while saveState collects getState into a MemoryStream.
 */
#include "effectsession.h"

#include "host/classinfo.h"
#include "host/statetransfer.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/memorystream.h"

#include <stdexcept>

namespace ozu::cli
{

using namespace Steinberg;
using namespace Steinberg::Vst;

EffectSession::EffectSession (IPluginFactory* factory, FUnknown* hostContext,
                              host::RunLoop& runLoop)
{
	const auto classes = host::listClasses (factory);
	// The class is picked from the listed classes by its category, and its name is kept for every
	// later message.
	const host::ClassInfo* effectClass = host::findClass (classes, kVstAudioEffectClass);
	if (!effectClass)
		throw std::runtime_error ("the module has no audio effect class");
	name = effectClass->name;
	std::string error;
	plugin = host::PluginInstance::create (factory, effectClass->cid, hostContext, runLoop, error);
	if (!plugin)
		throw std::runtime_error ("cannot set up '" + name + "': " + error);
}

void EffectSession::loadState (const std::string& bytes)
{
	IPtr<IBStream> stream = host::stateStream (bytes);
	if (component ()->setState (stream) != kResultOk)
		throw std::runtime_error ("'" + name + "' refused the state");
	// The controller reads the same bytes, unless the component is its own controller.
	if (controller () && !FUnknownPtr<IEditController> (component ()))
	{
		// The component's setState has read the stream, so it is rewound first. The controller's
		// result is ignored, so a controller that rejects the state does not fail the load.
		stream->seek (0, IBStream::kIBSeekSet, nullptr);
		controller ()->setComponentState (stream);
	}
}

std::string EffectSession::saveState ()
{
	auto stream = owned (new MemoryStream);
	if (component ()->getState (stream) != kResultOk)
		throw std::runtime_error ("'" + name + "' could not write its state");
	// The length is given explicitly, so binary state containing zero bytes is kept whole.
	return std::string (stream->getData (), static_cast<size_t> (stream->getSize ()));
}

} // namespace ozu::cli
