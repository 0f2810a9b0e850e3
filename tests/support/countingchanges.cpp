/*
 * Builds parameter changes for the tests to hand to a processor. add keeps each CountingQueue
 * alive in storage and puts its raw pointer in queues, and getParameterCount and getParameterData
 * read only queues. So a null entry from addMissingQueue still counts as a parameter and comes
 * back as null. Each queue's getPoint counts the call before it may refuse.
 */
#include "support/countingchanges.h"

namespace ozu::test
{

using namespace Steinberg;
using namespace Steinberg::Vst;

CountingQueue::CountingQueue (ParamID id, const std::vector<ParamValue>& values)
    : ParamValueQueue (id, values.size ())
{
	int32 index = 0;
	// Point n goes at sample offset n, so values {0.2, 0.7} give points at offsets 0 and 1.
	for (size_t n = 0; n < values.size (); ++n)
		addPoint (static_cast<int32> (n), values[n], index);
}

tresult PLUGIN_API CountingQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	// Counted before the refusal, so refused fetches show in pointsFetched too.
	++pointsFetched;
	if (failFetch)
		return kResultFalse;
	return ParamValueQueue::getPoint (index, sampleOffset, value);
}

CountingQueue& CountingChanges::add (ParamID id, const std::vector<ParamValue>& values)
{
	storage.push_back (std::make_unique<CountingQueue> (id, values));
	queues.push_back (storage.back ().get ());
	return *storage.back ();
}

int32 PLUGIN_API CountingChanges::getParameterCount ()
{
	return static_cast<int32> (queues.size ());
}

IParamValueQueue* PLUGIN_API CountingChanges::getParameterData (int32 index)
{
	// Indexes below 0 or at the count and above give null, not a refusal code.
	if (index < 0 || index >= getParameterCount ())
		return nullptr;
	return queues[static_cast<size_t> (index)];
}

IParamValueQueue* PLUGIN_API CountingChanges::addParameterData (const ParamID&, int32&)
{
	return nullptr;
}

tresult PLUGIN_API CountingChanges::queryInterface (const TUID, void** obj)
{
	*obj = nullptr;
	return kNoInterface;
}

} // namespace ozu::test
