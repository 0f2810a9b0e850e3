// A processor set up as a host runs it: initialised with the test host, side-chain active,
// connected to a message log, activated; helpers to change parameters and read plot blocks.
#pragma once

#include "sidechainblock.h"
#include "support/messagelog.h"
#include "support/streams.h"
#include "support/testhost.h"
#include "vornids.h"
#include "vornprocessor.h"

#include "host/parameterchanges.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ozu
{
namespace test
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Fixture giving each test its own processor, prepared in the order SetUp runs: run loop offered,
// initialised with the host context, side-chain input bus (audio input bus 1) activated, connected
// to the message log, then activated.
struct ProcessorRig : ::testing::Test
{
	void SetUp () override
	{
		// Offered before initialize, so the host's run loop is already in place while the
		// processor initialises.
		host.offerRunLoop ();
		ASSERT_EQ (kResultOk, processor->initialize (host.context ()));
		processor->activateBus (kAudio, kInput, 1, true);
		processor->connect (peer);
		processor->setActive (true);
	}
	void TearDown () override
	{
		processor->setActive (false);
		processor->terminate ();
		// Drops the fixture's reference; TimerRunLoop::reset then clears the run loop, so the next
		// test starts without this host's.
		processor = nullptr;
		TimerRunLoop::reset ();
	}

	// A fresh processor in the same set-up.
	void restart ()
	{
		// The host and the message log are kept, and blocks already logged stay in the log until
		// sentBlocks clears it.
		TearDown ();
		processor = owned (new VornProcessor);
		SetUp ();
	}
	void setup (double rate, int32 sampleSize = kSample32)
	{
		// Fields in order: process mode, sample size, at most 4096 samples per block, sample rate.
		ProcessSetup s{kRealtime, sampleSize, 4096, rate};
		processor->setupProcessing (s);
		processor->setActive (true);
	}
	void set (std::initializer_list<std::pair<ParamID, double>> values)
	{
		// Every change goes in at sample offset 0 and is delivered in a ProcessData with no buses
		// and no samples, so the call only handles the parameters.
		host::ParameterChanges changes;
		for (const auto& [id, v] : values)
			changes.add (id, 0, v);
		ProcessData data{};
		data.inputParameterChanges = &changes;
		processor->process (data);
	}
	void openView (bool open = true)
	{
		auto message = owned (new HostMessage);
		message->setMessageID (kViewOpenMsgId);
		const uint8_t state = open ? 1 : 0;
		// The open state travels as a single byte, 1 for open and 0 for closed.
		message->getAttributes ()->setBinary (kViewOpenStateAttrId, &state, 1);
		processor->notify (message);
	}
	// Every plot block sent since the last call.
	std::vector<std::vector<uint8_t>> sentBlocks ()
	{
		// Fires the host's timers first, so anything the processor sends from a timer reaches the
		// log before it is read.
		host.tick ();
		std::vector<std::vector<uint8_t>> blocks;
		for (const auto& m : peer->messages ())
			blocks.push_back (m.binary ("Data"));
		peer->clear ();
		return blocks;
	}
	static PlotHeader headerOf (const std::vector<uint8_t>& block)
	{
		PlotHeader h{};
		// The block must hold at least sizeof (PlotHeader) bytes; the header is copied from its
		// first bytes.
		std::memcpy (&h, block.data (), sizeof (h));
		return h;
	}
	static PlotRecord recordOf (const std::vector<uint8_t>& block, int64_t c, int64_t n)
	{
		const PlotHeader h = headerOf (block);
		PlotRecord r{};
		// The offset of channel c, sample n depends on the header's numSamples, so the header is
		// read first.
		std::memcpy (&r, block.data () + plotRecordOffset (c, n, h.numSamples), sizeof (r));
		return r;
	}

	TestHost host;
	IPtr<MessageLog> peer = owned (new MessageLog);
	IPtr<VornProcessor> processor = owned (new VornProcessor);
};

// Compares bit patterns, so a NaN matches the same NaN and -0.0 differs from 0.0.
inline bool sameBits (float a, float b)
{
	return std::memcmp (&a, &b, sizeof a) == 0;
}
inline bool sameBits (double a, double b)
{
	return std::memcmp (&a, &b, sizeof a) == 0;
}
inline bool sameRecord (const PlotRecord& a, const PlotRecord& b)
{
	return std::memcmp (&a, &b, sizeof a) == 0;
}

} // namespace test
} // namespace ozu
