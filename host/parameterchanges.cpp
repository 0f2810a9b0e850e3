/*
 * Implements the parameter change lists a host hands to process. ParameterChanges keeps a pool of
 * ParamValueQueue objects, of which only the first `used` are live. After clear it reuses the
 * rest, so a new block needs no new queues. addRef and release do not count references, so both
 * objects live as long as their owner keeps them.
 */
#include "host/parameterchanges.h"

#include <algorithm>

namespace ozu
{
namespace host
{

using namespace Steinberg;
using Vst::ParamID;
using Vst::ParamValue;

ParamValueQueue::ParamValueQueue (ParamID id, size_t reservedPoints) : id (id)
{
	points.reserve (reservedPoints);
}

int32 PLUGIN_API ParamValueQueue::getPointCount ()
{
	return static_cast<int32> (points.size ());
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	// Only indexes below the point count read anything; other indexes leave the outputs unchanged.
	if (index < 0 || index >= getPointCount ())
		return kResultFalse;
	sampleOffset = points[static_cast<size_t> (index)].offset;
	value = points[static_cast<size_t> (index)].value;
	return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, ParamValue value, int32& index)
{
	// Binary search for the first point at or after the offset keeps the list sorted. With points
	// at 0 and 64, adding 32 inserts at index 1. Adding 64 again then overwrites that point and
	// answers index 2.
	auto it = std::lower_bound (points.begin (), points.end (), sampleOffset,
	                            [] (const Point& p, int32 offset) { return p.offset < offset; });
	if (it != points.end () && it->offset == sampleOffset)
		it->value = value;
	else
		it = points.insert (it, {sampleOffset, value});
	index = static_cast<int32> (it - points.begin ());
	return kResultTrue;
}

tresult PLUGIN_API ParamValueQueue::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IParamValueQueue)
	QUERY_INTERFACE (iid, obj, Vst::IParamValueQueue::iid, Vst::IParamValueQueue)
	*obj = nullptr;
	return kNoInterface;
}

void ParamValueQueue::reset (ParamID newId)
{
	id = newId;
	points.clear ();
}

//------------------------------------------------------------------------
ParameterChanges::ParameterChanges (size_t reservedParameters)
{
	queues.reserve (reservedParameters);
}

int32 PLUGIN_API ParameterChanges::getParameterCount ()
{
	return used;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	if (index < 0 || index >= used)
		return nullptr;
	return queues[static_cast<size_t> (index)].get ();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id,
                                                                      int32& index)
{
	// Linear search over the live queues, so each id has at most one queue per block.
	for (int32 i = 0; i < used; ++i)
	{
		if (queues[static_cast<size_t> (i)]->getParameterId () == id)
		{
			index = i;
			return queues[static_cast<size_t> (i)].get ();
		}
	}
	// A new queue is allocated only when every stored queue is live; otherwise a queue left from
	// before clear is reset and reused.
	if (used == static_cast<int32> (queues.size ()))
		queues.push_back (std::make_unique<ParamValueQueue> (id));
	else
		queues[static_cast<size_t> (used)]->reset (id);
	index = used++;
	return queues[static_cast<size_t> (index)].get ();
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IParameterChanges)
	QUERY_INTERFACE (iid, obj, Vst::IParameterChanges::iid, Vst::IParameterChanges)
	*obj = nullptr;
	return kNoInterface;
}

void ParameterChanges::add (ParamID id, int32 sampleOffset, ParamValue value)
{
	int32 index = 0;
	if (auto* queue = addParameterData (id, index))
		queue->addPoint (sampleOffset, value, index);
}

void ParameterChanges::clear ()
{
	// Queues beyond `used` keep their points until addParameterData resets them, and
	// getParameterData never hands them out.
	used = 0;
}

} // namespace host
} // namespace ozu
