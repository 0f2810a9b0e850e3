/*
 * Records what reaches the connection point. notify stores each message under the mutex with its
 * ID and the delivering thread. messages copies the list under the same mutex, so ids and binaries
 * work on a snapshot while notify may still run on another thread.
 */
#include "support/messagelog.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace ozu::test
{

using namespace Steinberg;
using namespace Steinberg::Vst;

int64 kernelThreadId ()
{
	return static_cast<int64> (syscall (SYS_gettid));
}

int64 MessageLog::Received::integer (const char* key) const
{
	// Starts at -1, which is what comes back when the message has no attribute list.
	int64 value = -1;
	if (auto* attributes = message->getAttributes ())
		attributes->getInt (key, value);
	return value;
}

std::vector<uint8_t> MessageLog::Received::binary (const char* key) const
{
	const void* data = nullptr;
	uint32 size = 0;
	auto* attributes = message->getAttributes ();
	// A missing attribute list, a refused getBinary or null data all give an empty vector.
	// Otherwise `size` bytes are copied out, so the result does not point into the message.
	if (!attributes || attributes->getBinary (key, data, size) != kResultOk || !data)
		return {};
	return std::vector<uint8_t> (static_cast<const uint8_t*> (data),
	                             static_cast<const uint8_t*> (data) + size);
}

tresult PLUGIN_API MessageLog::connect (IConnectionPoint* other)
{
	peer = other;
	return kResultOk;
}

tresult PLUGIN_API MessageLog::disconnect (IConnectionPoint* other)
{
	if (other != peer)
		return kResultFalse;
	peer = nullptr;
	return kResultOk;
}

tresult PLUGIN_API MessageLog::notify (IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	{
		std::lock_guard<std::mutex> lock (mutex);
		// A null message ID is kept as an empty string; the IPtr holds a reference to the message.
		received.push_back (
		    {message->getMessageID () ? message->getMessageID () : "", kernelThreadId (), message});
	}
	// Called after the lock is released, so onNotify can call size or messages without locking the
	// mutex a second time on the same thread.
	if (onNotify)
		onNotify ();
	return kResultOk;
}

std::vector<MessageLog::Received> MessageLog::messages () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return received;
}

size_t MessageLog::size () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return received.size ();
}

std::vector<std::string> MessageLog::ids () const
{
	std::vector<std::string> result;
	// Iterates over the copy from messages, so the mutex is not held while the strings are built.
	for (const auto& m : messages ())
		result.push_back (m.id);
	return result;
}

std::vector<std::vector<uint8_t>> MessageLog::binaries (const char* id, const char* key) const
{
	std::vector<std::vector<uint8_t>> result;
	for (const auto& m : messages ())
		if (m.id == id)
			result.push_back (m.binary (key));
	return result;
}

void MessageLog::clear ()
{
	std::lock_guard<std::mutex> lock (mutex);
	received.clear ();
}

} // namespace ozu::test
