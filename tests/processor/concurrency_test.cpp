// setState, getState, the view-open notice and the drain on the UI thread while process runs on
// the audio thread. Run under ThreadSanitizer (scripts/test --tsan) it proves the sharing
// race-free; in every build it checks that no value is torn or lost.
#include "processorrig.h"

#include <atomic>
#include <thread>

namespace ozu
{
namespace
{

using namespace test;

struct Fields
{
	int32_t mergeAux, bypass;
	double attack, release;
	int32_t sync, view2;
	double gain;
	int32_t filterType;
	double lpfQ;
};

std::vector<uint8_t> bytesOf (const Fields& f)
{
	std::vector<uint8_t> out;
	auto put = [&out] (const auto& v)
	{
		const auto* p = reinterpret_cast<const uint8_t*> (&v);
		out.insert (out.end (), p, p + sizeof (v));
	};
	put (f.mergeAux);
	put (f.bypass);
	put (f.attack);
	put (f.release);
	put (f.sync);
	put (f.view2);
	put (f.gain);
	put (f.filterType);
	put (f.lpfQ);
	return out;
}

template <typename T> T fieldAt (const std::vector<uint8_t>& bytes, size_t offset)
{
	T v;
	std::memcpy (&v, bytes.data () + offset, sizeof v);
	return v;
}

using Concurrency = ProcessorRig;

TEST_F (Concurrency, StateRestoredWhileProcessing)
{
	const Fields a{1, 0, 0.1, 0.2, 1, 0, 0.3, 1, 0.4};
	const Fields b{0, 1, 0.6, 0.7, 0, 1, 0.8, 0, 0.9};
	const double audioGains[] = {0.15, 0.85};
	openView ();

	std::atomic<bool> done{false};
	std::atomic<int> blocks{0};
	std::atomic<int> restores{0};
	std::thread audio (
	    [&] ()
	    {
		    SideChainBlock<float> narrow (2, 2, 2, 64);
		    SideChainBlock<double> wide (2, 2, 2, 64);
		    for (int i = 0; !done.load () || i < 200; ++i)
		    {
			    // Stay a few blocks ahead of the UI thread at most: with the view open every
			    // block queues a message, and only the UI thread's ticks drain them.
			    while (!done.load () && i > 4 * restores.load () + 200)
				    std::this_thread::yield ();
			    narrow.aux (0)[0] = 0.9f;
			    wide.aux (1)[5] = -0.7;
			    host::ParameterChanges changes;
			    changes.add (kGainId, 0, audioGains[i % 2]);
			    ProcessData& data = i % 2 ? wide.data () : narrow.data ();
			    data.inputParameterChanges = &changes;
			    processor->process (data);
			    ++blocks;
		    }
	    });

	for (int i = 0; i < 3000; ++i)
	{
		processor->setState (streamOf (bytesOf (i % 2 ? a : b)));
		auto stream = owned (new MemoryStream);
		processor->getState (stream);
		const auto bytes = test::bytesOf (*stream);
		ASSERT_EQ (52u, bytes.size ());
		const double attack = fieldAt<double> (bytes, 8);
		const double gain = fieldAt<double> (bytes, 32);
		ASSERT_TRUE (attack == a.attack || attack == b.attack) << attack;
		ASSERT_TRUE (gain == a.gain || gain == b.gain || gain == audioGains[0] ||
		             gain == audioGains[1])
		    << gain;
		if (i % 100 == 0)
			openView (i % 200 == 0);
		if (i % 10 == 0)
			host.tick ();
		++restores;
	}
	done = true;
	audio.join ();
	EXPECT_GE (blocks.load (), 200);
	host.tick ();

	// The last restore reaches the coefficients before the next block, as in a quiet processor.
	const Fields last{0, 0, 0.25, 0.5, 1, 0, 0.7, 0, 0.3};
	processor->setState (streamOf (bytesOf (last)));
	set ({});
	auto quiet = owned (new VornProcessor);
	quiet->setState (streamOf (bytesOf (last)));
	ProcessData empty{};
	quiet->process (empty);
	const Coefficients& got = processor->coefficientsForTest ();
	const Coefficients& want = quiet->coefficientsForTest ();
	EXPECT_EQ (want.attackCoef, got.attackCoef);
	EXPECT_EQ (want.releaseCoef, got.releaseCoef);
	EXPECT_EQ (want.linearGain, got.linearGain);
	EXPECT_EQ (want.filterKind, got.filterKind);
	for (int i = 0; i < 6; ++i)
		EXPECT_EQ (want.lpfCoefs[i], got.lpfCoefs[i]);
}

} // namespace
} // namespace ozu
