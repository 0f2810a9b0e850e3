/*
 * Gathers what an effect instance reports into plain structures. Audio buses come from the
 * component, inputs and then outputs, and parameters come from the edit controller, each with the
 * display text of its default. A query that fails leaves its entry out rather than stopping the
 * description.
 */
#include "effectdescription.h"

#include "host/utf16text.h"

namespace ozu::cli
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

void describeBuses (IComponent* component, BusDirection direction, std::vector<BusDescription>& out)
{
	// Only audio buses are counted, so event buses never appear in the description.
	const int32 count = component->getBusCount (kAudio, direction);
	for (int32 i = 0; i < count; ++i)
	{
		BusInfo info{};
		// A bus whose info cannot be read is skipped, so positions in `out` can stop matching the
		// component's bus indices.
		if (component->getBusInfo (kAudio, direction, i, info) != kResultOk)
			continue;
		BusDescription bus;
		bus.name = host::utf8FromUtf16 (info.name);
		bus.isInput = direction == kInput;
		bus.isAux = info.busType == kAux;
		bus.channels = info.channelCount;
		bus.defaultActive = (info.flags & BusInfo::kDefaultActive) != 0;
		out.push_back (bus);
	}
}

ParameterDescription describeParameter (IEditController* controller, const ParameterInfo& info)
{
	ParameterDescription p;
	p.id = info.id;
	p.title = host::utf8FromUtf16 (info.title);
	p.units = host::utf8FromUtf16 (info.units);
	p.stepCount = info.stepCount;
	p.defaultValue = info.defaultNormalizedValue;
	p.flags = info.flags;
	String128 text{};
	// When the controller gives no text for the default, defaultText stays empty.
	if (controller->getParamStringByValue (info.id, info.defaultNormalizedValue, text) == kResultOk)
		p.defaultText = host::utf8FromUtf16 (text);
	return p;
}

} // namespace

EffectDescription describeEffect (EffectSession& session)
{
	EffectDescription d;
	d.name = session.className ();
	// Inputs are appended before outputs on the same vector, which gives the order
	// EffectDescription promises.
	describeBuses (session.component (), kInput, d.audioBuses);
	describeBuses (session.component (), kOutput, d.audioBuses);
	// Without an edit controller the parameter list stays empty, while the buses are still
	// described.
	if (auto* controller = session.controller ())
	{
		const int32 count = controller->getParameterCount ();
		for (int32 i = 0; i < count; ++i)
		{
			ParameterInfo info{};
			// A parameter whose info cannot be read is dropped, not recorded with blank fields.
			if (controller->getParameterInfo (i, info) == kResultOk)
				d.parameters.push_back (describeParameter (controller, info));
		}
	}
	return d;
}

} // namespace ozu::cli
