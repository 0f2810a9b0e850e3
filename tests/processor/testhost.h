// Small host-side stand-ins for the processor tests: a host context that allocates messages and
// runs timers on a manual clock, a recording connection peer, parameter changes and audio blocks.
#pragma once

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "public.sdk/source/common/memorystream.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ozu
{
namespace test
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Host context: IHostApplication (message allocation, can be switched off) and a Linux run loop
// whose timers fire only when tick() is called.
class TestHost : public IHostApplication, public Linux::IRunLoop
{
public:
	TestHost () = default;
	~TestHost (); // forgets this run loop if the module's timers still ride it
	tresult PLUGIN_API getName (String128 name) override;
	tresult PLUGIN_API createInstance (TUID cid, TUID iid, void** obj) override;

	tresult PLUGIN_API registerEventHandler (Linux::IEventHandler*, Linux::FileDescriptor) override
	{
		return kNotImplemented;
	}
	tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler*) override
	{
		return kNotImplemented;
	}
	tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler,
	                                  Linux::TimerInterval milliseconds) override;
	tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override;

	FUnknown* context () { return static_cast<IHostApplication*> (this); }

	// Fires every registered timer once.
	void tick ();
	size_t timerCount () const { return timers.size (); }

	bool allocatesMessages{true};
	std::atomic<int> messagesAllocated{0};
	std::atomic<int> liveMessages{0}; // allocated and not yet destroyed
	std::vector<Linux::TimerInterval> intervals;

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override;
	uint32 PLUGIN_API addRef () override { return 1000; }
	uint32 PLUGIN_API release () override { return 1000; } // lives on the test's stack

private:
	std::vector<Linux::ITimerHandler*> timers;
};

// Makes `host` the run loop of every timer in the test process, offered by the host itself until
// it goes (or TimerRunLoop::reset).
void useRunLoop (TestHost& host);

struct ReceivedMessage
{
	std::string id;
	std::vector<uint8_t> data;
};

// Connection peer that records every message it is given.
class RecordingPeer : public IConnectionPoint
{
public:
	tresult PLUGIN_API connect (IConnectionPoint*) override { return kResultOk; }
	tresult PLUGIN_API disconnect (IConnectionPoint*) override { return kResultOk; }
	tresult PLUGIN_API notify (IMessage* message) override;

	std::vector<ReceivedMessage> received;
	std::function<void ()> onNotify; // runs inside notify, after recording

	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override;
	uint32 PLUGIN_API addRef () override { return 1000; }
	uint32 PLUGIN_API release () override { return 1000; }
};

// A parameter queue that counts what the processor asks of it.
class TestQueue : public IParamValueQueue
{
public:
	TestQueue (ParamID id, std::vector<ParamValue> values) : id (id), values (std::move (values)) {}

	ParamID PLUGIN_API getParameterId () override { return id; }
	int32 PLUGIN_API getPointCount () override { return static_cast<int32> (values.size ()); }
	tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) override;
	tresult PLUGIN_API addPoint (int32, ParamValue, int32&) override { return kResultFalse; }

	ParamID id;
	std::vector<ParamValue> values;
	int pointsFetched{0};
	bool failFetch{false};

	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1000; }
	uint32 PLUGIN_API release () override { return 1000; }
};

class TestChanges : public IParameterChanges
{
public:
	TestQueue& add (ParamID id, std::vector<ParamValue> values);
	void addMissingQueue () { queues.push_back (nullptr); }

	int32 PLUGIN_API getParameterCount () override { return static_cast<int32> (queues.size ()); }
	IParamValueQueue* PLUGIN_API getParameterData (int32 index) override;
	IParamValueQueue* PLUGIN_API addParameterData (const ParamID&, int32&) override
	{
		return nullptr;
	}

	std::vector<TestQueue*> queues;
	std::vector<std::unique_ptr<TestQueue>> storage;

	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1000; }
	uint32 PLUGIN_API release () override { return 1000; }
};

// Owns the buffers of one block: main input, side-chain and main output, for Sample float or
// double, and the ProcessData that points at them.
template <typename Sample> class TestBlock
{
public:
	TestBlock (int32 mainChannels, int32 auxChannels, int32 outChannels, int32 samples);
	TestBlock (const TestBlock&) = delete; // the bus buffers point into this object
	TestBlock& operator= (const TestBlock&) = delete;

	ProcessData& data () { return processData; }
	std::vector<Sample>& main (int32 c) { return mainBuffers[c]; }
	std::vector<Sample>& aux (int32 c) { return auxBuffers[c]; }
	std::vector<Sample>& out (int32 c) { return outBuffers[c]; }
	AudioBusBuffers& mainBus () { return buses[0]; }
	AudioBusBuffers& auxBus () { return buses[1]; }
	AudioBusBuffers& outBus () { return outBus_; }
	void makeInPlace (); // every output channel is its main input channel
	void withoutSideChainBus () { processData.numInputs = 1; }

private:
	std::vector<std::vector<Sample>> mainBuffers, auxBuffers, outBuffers;
	std::vector<Sample*> mainPointers, auxPointers, outPointers;
	AudioBusBuffers buses[2]{};
	AudioBusBuffers outBus_{};
	ProcessData processData{};
};

// The stream's bytes from its start.
std::vector<uint8_t> bytesOf (MemoryStream& stream);
IPtr<MemoryStream> streamOf (const std::vector<uint8_t>& bytes);

} // namespace test
} // namespace ozu
