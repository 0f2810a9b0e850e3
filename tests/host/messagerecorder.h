// A connection point that keeps what it is sent: message ID, attributes of the fixture's
// messages, and the thread that delivered it.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace ozu
{
namespace host
{
namespace test
{

inline Steinberg::int64 kernelThreadId ()
{
	return static_cast<Steinberg::int64> (syscall (SYS_gettid));
}

class MessageRecorder : public ozu::host::RefCounted<Steinberg::Vst::IConnectionPoint>
{
public:
	struct Received
	{
		std::string id;
		Steinberg::int64 count{-1};        // "Count", -1 when absent
		Steinberg::int64 senderThread{-1}; // "Thread", -1 when absent
		Steinberg::int64 deliveryThread{-1};
	};

	Steinberg::tresult PLUGIN_API connect (IConnectionPoint* other) override
	{
		peer = other;
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API disconnect (IConnectionPoint* other) override
	{
		if (other != peer)
			return Steinberg::kResultFalse;
		peer = nullptr;
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override
	{
		Received r;
		r.id = message->getMessageID () ? message->getMessageID () : "";
		message->getAttributes ()->getInt ("Count", r.count);
		message->getAttributes ()->getInt ("Thread", r.senderThread);
		r.deliveryThread = kernelThreadId ();
		std::lock_guard<std::mutex> lock (mutex);
		received.push_back (r);
		return Steinberg::kResultOk;
	}

	std::vector<Received> messages () const
	{
		std::lock_guard<std::mutex> lock (mutex);
		return received;
	}
	size_t size () const
	{
		std::lock_guard<std::mutex> lock (mutex);
		return received.size ();
	}

	IConnectionPoint* peer{nullptr}; // not owned: the host's proxy outlives the test's use of it

private:
	mutable std::mutex mutex;
	std::vector<Received> received;
};

} // namespace test
} // namespace host
} // namespace ozu
