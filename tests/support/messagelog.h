// A connection peer that keeps every message it is sent, in order.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace ozu::test
{

class MessageLog : public ozu::host::RefCounted<Steinberg::Vst::IConnectionPoint>
{
public:
	Steinberg::tresult PLUGIN_API connect (IConnectionPoint*) override
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API disconnect (IConnectionPoint*) override
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override
	{
		std::lock_guard<std::mutex> lock (mutex);
		messages.emplace_back (message);
		return Steinberg::kResultOk;
	}

	// The IDs received, in order.
	std::vector<std::string> ids () const
	{
		std::lock_guard<std::mutex> lock (mutex);
		std::vector<std::string> result;
		for (const auto& m : messages)
			result.push_back (m->getMessageID () ? m->getMessageID () : "");
		return result;
	}
	// The bytes of binary attribute `key` of every message with ID `id`, in order.
	std::vector<std::vector<uint8_t>> binaries (const char* id, const char* key) const
	{
		std::lock_guard<std::mutex> lock (mutex);
		std::vector<std::vector<uint8_t>> result;
		for (const auto& m : messages)
		{
			if (!m->getMessageID () || std::strcmp (m->getMessageID (), id) != 0)
				continue;
			const void* data = nullptr;
			Steinberg::uint32 size = 0;
			auto* attributes = m->getAttributes ();
			if (attributes && attributes->getBinary (key, data, size) == Steinberg::kResultOk)
				result.emplace_back (static_cast<const uint8_t*> (data),
				                     static_cast<const uint8_t*> (data) + size);
			else
				result.emplace_back ();
		}
		return result;
	}
	void clear ()
	{
		std::lock_guard<std::mutex> lock (mutex);
		messages.clear ();
	}

private:
	mutable std::mutex mutex;
	std::vector<Steinberg::IPtr<Steinberg::Vst::IMessage>> messages;
};

} // namespace ozu::test
