/*
 * Implements the doubles a test host needs. TestHost is the host application and a Linux run loop
 * whose timers fire only when tick is called; when allocatesMessages is set it hands out messages
 * counted while alive. RecordingPeer stores each notified message's id and "Data" bytes. TestQueue
 * and TestChanges serve scripted parameter points, TestBlock owns the buffers behind a process
 * block, and bytesOf and streamOf move bytes into and out of memory streams.
 */
#include "testhost.h"

#include "base/source/timer.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <algorithm>
#include <cstring>

namespace ozu
{
namespace test
{

namespace
{
// A host message that tells its host when it goes.
class CountedMessage : public HostMessage
{
public:
	// The counter is held by reference, so it must outlive every message; liveMessages then gives
	// the number of messages not yet destroyed.
	explicit CountedMessage (std::atomic<int>& live) : live (live) { ++live; }
	~CountedMessage () override { --live; }

private:
	std::atomic<int>& live;
};
} // namespace

TestHost::~TestHost ()
{
	// Withdraws itself, then resets the run loop only if it is still the current one, so a run
	// loop offered by another host is left in place.
	TimerRunLoop::withdraw (this);
	if (TimerRunLoop::current () == static_cast<Linux::IRunLoop*> (this))
		TimerRunLoop::reset ();
}

tresult PLUGIN_API TestHost::getName (String128 name)
{
	const char16 text[] = u"TestHost";
	// Copies the terminator too: 9 char16, or 18 bytes, which fits in String128.
	std::memcpy (name, text, sizeof (text));
	return kResultOk;
}

tresult PLUGIN_API TestHost::createInstance (TUID cid, TUID iid, void** obj)
{
	*obj = nullptr;
	// Any other class or interface, or allocation turned off, gives kResultFalse with *obj null;
	// messagesAllocated counts only successful allocations.
	if (!allocatesMessages || !FUnknownPrivate::iidEqual (cid, IMessage::iid) ||
	    !FUnknownPrivate::iidEqual (iid, IMessage::iid))
		return kResultFalse;
	++messagesAllocated;
	*obj = static_cast<IMessage*> (new CountedMessage (liveMessages));
	return kResultOk;
}

tresult PLUGIN_API TestHost::registerTimer (Linux::ITimerHandler* handler,
                                            Linux::TimerInterval milliseconds)
{
	// The host holds a reference until unregisterTimer. Registering one handler twice adds two
	// entries, and the interval is recorded but tick ignores it.
	handler->addRef ();
	timers.push_back (handler);
	intervals.push_back (milliseconds);
	return kResultOk;
}

tresult PLUGIN_API TestHost::unregisterTimer (Linux::ITimerHandler* handler)
{
	auto it = std::find (timers.begin (), timers.end (), handler);
	// A handler that was never registered gives kInvalidArgument.
	if (it == timers.end ())
		return kInvalidArgument;
	timers.erase (it);
	handler->release ();
	return kResultOk;
}

void TestHost::tick ()
{
	// Walks a snapshot, so handlers may register or unregister during onTimer. A handler removed
	// by an earlier one is skipped, and one added during the tick first fires on the next tick.
	const auto now = timers;
	for (auto* t : now)
		if (std::find (timers.begin (), timers.end (), t) != timers.end ())
			t->onTimer ();
}

tresult PLUGIN_API TestHost::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, IHostApplication::iid) ||
	    FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = static_cast<IHostApplication*> (this);
		return kResultOk;
	}
	if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
	{
		*obj = static_cast<Linux::IRunLoop*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

// Resets first, then offers this host as both the application and the run loop.
void useRunLoop (TestHost& host)
{
	TimerRunLoop::reset ();
	TimerRunLoop::offer (static_cast<IHostApplication*> (&host), &host);
}

tresult PLUGIN_API RecordingPeer::notify (IMessage* message)
{
	ReceivedMessage r;
	// A null id is stored as an empty string, and data stays empty unless a non-null "Data"
	// attribute is read.
	r.id = message->getMessageID () ? message->getMessageID () : "";
	const void* data = nullptr;
	uint32 size = 0;
	if (auto* attributes = message->getAttributes ())
		if (attributes->getBinary ("Data", data, size) == kResultOk && data)
			r.data.assign (static_cast<const uint8_t*> (data),
			               static_cast<const uint8_t*> (data) + size);
	received.push_back (std::move (r));
	// Runs after the message has been stored, so the callback already sees it in received.
	if (onNotify)
		onNotify ();
	return kResultOk;
}

tresult PLUGIN_API RecordingPeer::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, IConnectionPoint::iid) ||
	    FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = static_cast<IConnectionPoint*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

tresult PLUGIN_API TestQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	// Counts every fetch, failed ones included. failFetch makes every fetch fail, and a point's
	// sample offset is its index, so point 2 sits at offset 2.
	++pointsFetched;
	if (failFetch || index < 0 || index >= getPointCount ())
		return kResultFalse;
	sampleOffset = index;
	value = values[static_cast<size_t> (index)];
	return kResultOk;
}

TestQueue& TestChanges::add (ParamID id, std::vector<ParamValue> values)
{
	// storage owns each queue and queues lists them in the order added; the returned reference
	// stays valid after later adds because the queue lives behind its unique_ptr.
	storage.push_back (std::make_unique<TestQueue> (id, std::move (values)));
	queues.push_back (storage.back ().get ());
	return *storage.back ();
}

IParamValueQueue* PLUGIN_API TestChanges::getParameterData (int32 index)
{
	// An out-of-range index gives nullptr.
	if (index < 0 || index >= getParameterCount ())
		return nullptr;
	return queues[static_cast<size_t> (index)];
}

template <typename Sample>
TestBlock<Sample>::TestBlock (int32 mainChannels, int32 auxChannels, int32 outChannels,
                              int32 samples)
    : mainBuffers (mainChannels, std::vector<Sample> (samples)),
      auxBuffers (auxChannels, std::vector<Sample> (samples)),
      outBuffers (outChannels, std::vector<Sample> (samples))
{
	// Pointers are taken only after every buffer exists; the buffers start zero-filled.
	for (auto& b : mainBuffers)
		mainPointers.push_back (b.data ());
	for (auto& b : auxBuffers)
		auxPointers.push_back (b.data ());
	for (auto& b : outBuffers)
		outPointers.push_back (b.data ());
	auto bind = [] (AudioBusBuffers& bus, std::vector<Sample*>& pointers, int32 channels)
	{
		bus.numChannels = channels;
		// The sample size picks whether the 32-bit or the 64-bit channel pointers are set.
		if constexpr (sizeof (Sample) == 4)
			bus.channelBuffers32 = pointers.data ();
		else
			bus.channelBuffers64 = pointers.data ();
	};
	bind (buses[0], mainPointers, mainChannels);
	bind (buses[1], auxPointers, auxChannels);
	bind (outBus_, outPointers, outChannels);
	// Main and aux are inputs 0 and 1, the single output is outBus_, and processing is realtime.
	processData.processMode = kRealtime;
	processData.symbolicSampleSize = sizeof (Sample) == 4 ? kSample32 : kSample64;
	processData.numSamples = samples;
	processData.numInputs = 2;
	processData.numOutputs = 1;
	processData.inputs = buses;
	processData.outputs = &outBus_;
}

template <typename Sample> void TestBlock<Sample>::makeInPlace ()
{
	// Output channel c points at main buffer c for channels present on both buses; the buses read
	// outPointers, so the change takes effect without rebinding.
	for (size_t c = 0; c < outPointers.size () && c < mainPointers.size (); ++c)
		outPointers[c] = mainPointers[c];
}

// The template is defined here, so these explicit instantiations for float and double are the ones
// available elsewhere.
template class TestBlock<float>;
template class TestBlock<double>;

std::vector<uint8_t> bytesOf (MemoryStream& stream)
{
	const auto* data = reinterpret_cast<const uint8_t*> (stream.getData ());
	// Copies from the start of the stream whatever its seek position, getSize bytes in all.
	return std::vector<uint8_t> (data, data + stream.getSize ());
}

IPtr<MemoryStream> streamOf (const std::vector<uint8_t>& bytes)
{
	auto stream = owned (new MemoryStream);
	int32 written = 0;
	stream->write (const_cast<uint8_t*> (bytes.data ()), static_cast<int32> (bytes.size ()),
	               &written);
	// Rewound so a reader starts at the first byte.
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

} // namespace test
} // namespace ozu
