// A connection point that keeps every message it is sent, in order, with the thread that
// delivered it, and the peer it was connected to.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace ozu::test
{

// The kernel's ID of the calling thread, as the host's fixture module writes it into messages.
Steinberg::int64 kernelThreadId ();

class MessageLog : public ozu::host::RefCounted<Steinberg::Vst::IConnectionPoint>
{
public:
	struct Received
	{
		std::string id;
		Steinberg::int64 deliveryThread{-1}; // kernelThreadId () of the thread that called notify
		Steinberg::IPtr<Steinberg::Vst::IMessage> message;

		// The integer attribute `key`; -1 when absent.
		Steinberg::int64 integer (const char* key) const;
		// The bytes of the binary attribute `key`; none when absent.
		std::vector<uint8_t> binary (const char* key) const;
	};

	//--- IConnectionPoint
	Steinberg::tresult PLUGIN_API connect (IConnectionPoint* other) override;
	// Answers kResultFalse for anything but the connected peer.
	Steinberg::tresult PLUGIN_API disconnect (IConnectionPoint* other) override;
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override;

	std::vector<Received> messages () const;
	size_t size () const;
	// The IDs received, in order.
	std::vector<std::string> ids () const;
	// The bytes of binary attribute `key` of every message with ID `id`, in order.
	std::vector<std::vector<uint8_t>> binaries (const char* id, const char* key) const;
	void clear ();

	IConnectionPoint* peer{nullptr}; // not owned: the host's proxy outlives the test's use of it
	std::function<void ()> onNotify; // runs inside notify, once the message is kept

private:
	mutable std::mutex mutex;
	std::vector<Received> received;
};

} // namespace ozu::test
