// Messages into both components: any ID, any attributes of any type and size, in the host's
// message (which terminates strings) or the SDK's (which does not), or none at all. Every notify
// answers with a result code; between messages the processor processes a block and its timer
// sends what it queued to the controller.
#include "fuzzinput.h"
#include "fuzzplugin.h"

#include "host/attributelist.h"
#include "host/processdata.h"
#include "vornids.h"

#include "host/refcounted.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace ozu::fuzz;

class MessageWithoutAttributes : public ozu::host::RefCounted<IMessage>
{
public:
	explicit MessageWithoutAttributes (std::string id) : id (std::move (id)) {}
	FIDString PLUGIN_API getMessageID () override { return id.c_str (); }
	void PLUGIN_API setMessageID (FIDString) override {}
	IAttributeList* PLUGIN_API getAttributes () override { return nullptr; }

private:
	std::string id;
};

const char* const kIds[] = {ozu::kViewOpenMsgId, "TextMessage", ozu::kPlotEventMsgId};
const char* const kKeys[] = {ozu::kViewOpenStateAttrId, "Text", ozu::kPlotDataAttrId};

// One of the IDs the components know, or any text.
std::string takeName (FuzzInput& input, const char* const (&known)[3])
{
	const uint32_t choice = input.takeBelow (5);
	if (choice < 3)
		return known[choice];
	const auto bytes = input.takeBytes (24);
	return std::string (bytes.begin (), bytes.end ()).c_str (); // up to the first zero
}

// A plot block whose header may or may not match its size, or be cut short.
std::vector<uint8_t> takePlotBlock (FuzzInput& input)
{
	const uint64_t sampleRate = input.take<uint64_t> ();
	const int64_t channels = input.takeBelow (9);
	const int64_t samples = input.takeBelow (513);
	const int64_t size = 24 + 20 * channels * samples + input.take<int8_t> () % 32;
	std::vector<uint8_t> block (static_cast<size_t> (std::max<int64_t> (size, 0)));
	uint8_t header[24];
	std::memcpy (header, &sampleRate, 8);
	std::memcpy (header + 8, &channels, 8);
	std::memcpy (header + 16, &samples, 8);
	for (size_t i = 0; i < block.size (); ++i)
		block[i] = i < sizeof header ? header[i] : input.take<uint8_t> ();
	return block;
}

// The SDK's host list reads any attribute as a string, past the end of a shorter value: in
// its messages every attribute is a string.
void setAttribute (FuzzInput& input, IAttributeList& attributes, bool stringsOnly)
{
	const std::string key = takeName (input, kKeys);
	switch (stringsOnly ? 2 : input.takeBelow (5))
	{
	case 0:
		attributes.setInt (key.c_str (), input.take<int64> ());
		break;
	case 1:
		attributes.setFloat (key.c_str (), input.take<double> ());
		break;
	case 2:
	{
		std::u16string text (input.takeBelow (600), u' ');
		for (auto& unit : text)
			unit = input.take<char16_t> ();
		attributes.setString (key.c_str (), reinterpret_cast<const TChar*> (text.c_str ()));
		break;
	}
	case 3:
	{
		const auto bytes = input.takeBytes (64);
		attributes.setBinary (key.c_str (), bytes.data (), static_cast<uint32> (bytes.size ()));
		break;
	}
	default:
	{
		const auto block = takePlotBlock (input);
		attributes.setBinary (key.c_str (), block.data (), static_cast<uint32> (block.size ()));
		break;
	}
	}
}

IPtr<IMessage> takeMessage (FuzzInput& input)
{
	const uint32_t kind = input.takeBelow (4);
	const bool hasId = input.takeBelow (8) != 0;
	const std::string id = takeName (input, kIds);
	if (kind == 0)
		return nullptr;
	if (kind == 1)
		return owned (new MessageWithoutAttributes (id));
	const bool sdkMessage = kind == 3; // leaves a text that fills the reader's buffer unterminated
	IPtr<IMessage> message = sdkMessage ? IPtr<IMessage> (owned (new HostMessage))
	                                    : IPtr<IMessage> (owned (new ozu::host::Message));
	message->setMessageID (hasId ? id.c_str () : nullptr);
	for (uint32_t n = input.takeBelow (4); n > 0; --n)
		setAttribute (input, *message->getAttributes (), sdkMessage);
	return message;
}

void requireResultCode (tresult result, bool nullMessage)
{
	if (nullMessage)
		require (result == kInvalidArgument, "a null message is not an invalid argument");
	else
		require (result == kResultOk || result == kResultFalse || result == kInvalidArgument ||
		             result == kNotImplemented,
		         "notify answers something other than a result code");
}

// A ducked stereo block, so that an open view gets its plot block queued.
void processBlock (FuzzPlugin& plugin)
{
	ozu::host::HostProcessData data (kSample32, 32, {2, 2}, {2});
	data.input<float> (0, 0)[0] = 0.5f;
	data.input<float> (1, 0)[0] = 1.0f;
	require (plugin.processor->process (data.data ()) == kResultOk, "process failed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	FuzzInput input (data, size);
	FuzzPlugin plugin;
	plugin.component->activateBus (kAudio, kInput, 1, true);
	plugin.component->setActive (true);
	for (int count = 0; count < 8 && !input.empty (); ++count)
	{
		const uint32_t receivers = input.takeBelow (3) + 1; // processor, controller or both
		IPtr<IMessage> message = takeMessage (input);
		if (receivers & 1)
			requireResultCode (plugin.processorPoint ()->notify (message), !message);
		if (receivers & 2)
			requireResultCode (plugin.controllerPoint ()->notify (message), !message);
		processBlock (plugin);
		plugin.loop->advance (10);
	}
	plugin.component->setActive (false);
	return 0;
}
