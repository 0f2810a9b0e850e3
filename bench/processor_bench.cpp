// process() on a stereo main bus and a stereo side-chain at 48 kHz, reported per sample frame.
#include "host/hostcontext.h"
#include "host/parameterchanges.h"
#include "host/processdata.h"
#include "vornids.h"
#include "vornprocessor.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
namespace host = ozu::host;

// Used both as the processing rate in ProcessSetup and to size a minute of blocks in
// sideChainHitThenSilence.
constexpr double kRate = 48000.0;

// An initialised, active processor with its side-chain on and the given filter kind.
struct Rig
{
	// The steps go initialize, side-chain bus on, setupProcessing, setActive, then one process
	// call. That call carries the filter type as a change at sample offset 0, so the measured
	// blocks all run with it already applied.
	Rig (int32 sampleSize, int32 blockSize, double filterType)
	    : data (sampleSize, blockSize, {2, 2}, {2})
	{
		processor->initialize (context);
		// Input bus 1 is the side-chain that fill writes through data.input (1, c).
		processor->activateBus (kAudio, kInput, 1, true);
		ProcessSetup setup{kRealtime, sampleSize, blockSize, kRate};
		processor->setupProcessing (setup);
		processor->setActive (true);
		data.setNumSamples (blockSize);

		host::ParameterChanges changes;
		changes.add (ozu::kFilterTypeId, 0, filterType);
		data.setInputParameterChanges (&changes);
		processor->process (data.data ());
		// `changes` is local to the constructor, so its address must not stay in `data`. Later
		// process calls would read it after it is gone, and they would also reapply the change.
		data.setInputParameterChanges (nullptr);
	}
	// Undoes the constructor in reverse order: deactivate, then terminate.
	~Rig ()
	{
		processor->setActive (false);
		processor->terminate ();
	}

	// The fixed seed gives every case and every run the same noise. Main inputs get noise in
	// [-0.5, 0.5). The side-chain gets a 0.8-amplitude sine stepping 0.05 radians per sample, or
	// zeros when `sideChain` is false. The buffers are filled once and reused by every later
	// process call.
	template <typename Sample> void fill (int32 blockSize, bool sideChain)
	{
		std::mt19937 rng (1);
		std::uniform_real_distribution<double> noise (-0.5, 0.5);
		for (int32 c = 0; c < 2; ++c)
			for (int32 n = 0; n < blockSize; ++n)
			{
				data.input<Sample> (0, c)[n] = static_cast<Sample> (noise (rng));
				data.input<Sample> (1, c)[n] =
				    static_cast<Sample> (sideChain ? std::sin (n * 0.05) * 0.8 : 0.0);
			}
	}

	// Builds an IMessage through the host context, with the view-open ID and a one-byte binary
	// attribute of 1, and hands it straight to the processor's notify. owned adopts the reference
	// that createInstance returned.
	void openView ()
	{
		IMessage* raw = nullptr;
		context->createInstance (const_cast<char*> (IMessage::iid.toTUID ()),
		                         const_cast<char*> (IMessage::iid.toTUID ()),
		                         reinterpret_cast<void**> (&raw));
		IPtr<IMessage> message = owned (raw);
		message->setMessageID (ozu::kViewOpenMsgId);
		const uint8 open = 1;
		message->getAttributes ()->setBinary (ozu::kViewOpenStateAttrId, &open, 1);
		processor->notify (message);
	}

	IPtr<host::HostContext> context = owned (new host::HostContext);
	IPtr<ozu::VornProcessor> processor = owned (new ozu::VornProcessor);
	host::HostProcessData data;
};

// The counter holds the frames processed; kIsRate divides by elapsed time and kInvert flips it
// into seconds per frame. For example, 1000 iterations of 512 frames in 0.1 s is 5.12 million
// frames per second, reported as about 195 ns per frame.
void reportFrames (benchmark::State& state, int64_t framesPerIteration)
{
	state.counters["per_frame"] =
	    benchmark::Counter (static_cast<double> (state.iterations () * framesPerIteration),
	                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: block size, sample size (32/64), filter type (0 follower, 1 low-pass), view open.
void processBlocks (benchmark::State& state)
{
	const auto blockSize = static_cast<int32> (state.range (0));
	// Any bits argument other than 32 selects 64-bit samples.
	const int32 sampleSize = state.range (1) == 32 ? kSample32 : kSample64;
	const double filterType = static_cast<double> (state.range (2));
	const bool viewOpen = state.range (3) != 0;
	Rig rig (sampleSize, blockSize, filterType);
	if (sampleSize == kSample32)
		rig.fill<float> (blockSize, true);
	else
		rig.fill<double> (blockSize, true);
	if (viewOpen)
		rig.openView ();

	// With the view open, onTimer runs every 256 blocks with timing paused, so its cost stays out
	// of the per-frame figure.
	int64_t sinceDrain = 0;
	for (auto _ : state)
	{
		rig.processor->process (rig.data.data ());
		if (viewOpen && ++sinceDrain == 256)
		{
			state.PauseTiming ();
			rig.processor->onTimer (nullptr); // no peer: the messages are released
			sinceDrain = 0;
			state.ResumeTiming ();
		}
	}
	reportFrames (state, blockSize);
}

// The side-chain hits once, then stays silent for a minute of 512-sample blocks while the main
// signal goes on: the envelope decays towards the subnormal range.
void sideChainHitThenSilence (benchmark::State& state)
{
	const int32 sampleSize = state.range (0) == 32 ? kSample32 : kSample64;
	const double filterType = static_cast<double> (state.range (1));
	constexpr int32 kBlock = 512;
	// 60 s at 48 kHz is 2,880,000 frames, so 5625 blocks of 512.
	constexpr int64_t kBlocks = static_cast<int64_t> (60 * kRate) / kBlock;
	for (auto _ : state)
	{
		// A fresh Rig per iteration, built while untimed, makes every iteration start from the
		// hit. A reused processor would carry on from the already decayed envelope.
		state.PauseTiming ();
		Rig rig (sampleSize, kBlock, filterType);
		if (sampleSize == kSample32)
			rig.fill<float> (kBlock, true);
		else
			rig.fill<double> (kBlock, true);
		// One block with the sine on the side-chain. The refill after it keeps the same seeded
		// noise on the main bus and writes zeros to the side-chain for the silent minute.
		rig.processor->process (rig.data.data ()); // the hit
		if (sampleSize == kSample32)
			rig.fill<float> (kBlock, false);
		else
			rig.fill<double> (kBlock, false);
		state.ResumeTiming ();
		for (int64_t i = 0; i < kBlocks; ++i)
			rig.processor->process (rig.data.data ());
	}
	// Each iteration covers 5625 × 512 = 2,880,000 frames.
	reportFrames (state, kBlocks * kBlock);
}

// Registers 2 × 2 × 2 × 3 = 24 argument sets, with block size varying fastest.
void blockArguments (benchmark::internal::Benchmark* b)
{
	b->ArgNames ({"block", "bits", "lowpass", "view"});
	for (int64_t view : {0, 1})
		for (int64_t lowPass : {0, 1})
			for (int64_t bits : {32, 64})
				for (int64_t block : {32, 64, 512})
					b->Args ({block, bits, lowPass, view});
}

BENCHMARK (processBlocks)->Apply (blockArguments);
// Only three iterations, because each one processes a full minute of audio.
BENCHMARK (sideChainHitThenSilence)
    ->ArgNames ({"bits", "lowpass"})
    ->Args ({32, 0})
    ->Args ({64, 0})
    ->Args ({32, 1})
    ->Args ({64, 1})
    ->Unit (benchmark::kMillisecond)
    ->Iterations (3);

} // namespace

BENCHMARK_MAIN ();
