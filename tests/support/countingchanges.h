// Parameter changes as no well-behaved host sends them, to see what a processor asks of them:
// queues in the order given (one ID in several queues, a missing queue), each counting the points
// fetched from it and able to refuse them.
#pragma once

#include "host/parameterchanges.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <memory>
#include <vector>

namespace ozu::test
{

// A queue of the host library's whose point n sits at sample offset n.
class CountingQueue : public host::ParamValueQueue
{
public:
	CountingQueue (Steinberg::Vst::ParamID id,
	               const std::vector<Steinberg::Vst::ParamValue>& values);

	// Counts every call; refuses every point while failFetch is set.
	Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
	                                        Steinberg::Vst::ParamValue& value) override;

	int pointsFetched{0};
	bool failFetch{false};
};

class CountingChanges : public Steinberg::Vst::IParameterChanges
{
public:
	CountingQueue& add (Steinberg::Vst::ParamID id,
	                    const std::vector<Steinberg::Vst::ParamValue>& values);
	// A null queue in the list.
	void addMissingQueue () { queues.push_back (nullptr); }

	//--- IParameterChanges
	Steinberg::int32 PLUGIN_API getParameterCount () override;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
	// Adds nothing: a processor's input changes are the host's.
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID&,
	                                                               Steinberg::int32&) override;

	//--- FUnknown (held by the test, on the stack)
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

	std::vector<CountingQueue*> queues; // as handed to the processor

private:
	std::vector<std::unique_ptr<CountingQueue>> storage;
};

} // namespace ozu::test
