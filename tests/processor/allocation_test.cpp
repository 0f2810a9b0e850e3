// Steady-state processing allocates nothing: this executable counts every operator new made on
// the test's thread while counting is switched on.
#include "processorrig.h"

#include "host/parameterchanges.h"

#include <cstdlib>
#include <new>

namespace
{
// thread_local, so allocations made on other threads are never counted.
thread_local bool counting = false;
thread_local long allocations = 0;

void* allocate (std::size_t size)
{
	if (counting)
		++allocations;
	// malloc of zero bytes may return null, while operator new must return a usable pointer, so a
	// size of 0 asks for one byte.
	if (void* p = std::malloc (size ? size : 1))
		return p;
	throw std::bad_alloc ();
}
} // namespace

// Every form of operator new is replaced and routed through allocate, so the count covers each of
// them; the deletes below free what malloc returned.
void* operator new (std::size_t size)
{
	return allocate (size);
}
void* operator new[] (std::size_t size)
{
	return allocate (size);
}
// Turns allocate's bad_alloc into the null result the nothrow form must give.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
	try
	{
		return allocate (size);
	}
	catch (...)
	{
		return nullptr;
	}
}
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept
{
	return operator new (size, tag);
}
void operator delete (void* p) noexcept
{
	std::free (p);
}
void operator delete[] (void* p) noexcept
{
	std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
	std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
	std::free (p);
}

namespace ozu
{
namespace
{

using namespace test;

// Allocations made by `run`.
template <typename Run> long allocationsDuring (Run run)
{
	// The counter is reset before counting is enabled, so only allocations made inside `run` are
	// returned.
	allocations = 0;
	counting = true;
	run ();
	counting = false;
	return allocations;
}

struct Allocation : ProcessorRig
{
	template <typename Sample> long steadyState (double filterType, bool silent, bool sideChain)
	{
		set ({{kFilterTypeId, filterType}});
		processor->activateBus (kAudio, kInput, 1, sideChain);
		// Two main, two side-chain and two output channels of 256 samples; the side-chain ramps
		// from 0 to 0.98 every 50 samples.
		SideChainBlock<Sample> block (2, 2, 2, 256);
		for (int n = 0; n < 256; ++n)
			block.aux (0)[n] = static_cast<Sample> ((n % 50) / 50.0);
		// A value of 1 marks main channel 0 as silent.
		block.mainBus ().silenceFlags = silent ? 1 : 0;
		host::ParameterChanges changes;
		changes.add (kGainId, 0, 0.0); // the host's queue storage exists before counting
		changes.add (kBypassId, 3, 0.0);
		block.data ().inputParameterChanges = &changes;
		processor->process (block.data ()); // the first block may size the plot buffer
		return allocationsDuring (
		    [&] ()
		    {
			    // Fifty blocks with gain stepping from 0.0 to 0.9 and bypass toggling at offset 3,
			    // so the parameter path runs while counting is on.
			    for (int i = 0; i < 50; ++i)
			    {
				    // Clearing reuses the queue storage created before counting began.
				    changes.clear ();
				    changes.add (kGainId, 0, (i % 10) / 10.0);
				    changes.add (kBypassId, 3, i % 2);
				    processor->process (block.data ());
			    }
		    });
	}
};

TEST_F (Allocation, SteadyStateProcessingAllocatesNothing)
{
	for (double filterType : {1.0, 0.0})
	{
		EXPECT_EQ (0, steadyState<float> (filterType, false, true)) << filterType;
		EXPECT_EQ (0, steadyState<double> (filterType, false, true)) << filterType;
	}
	EXPECT_EQ (0, steadyState<float> (1.0, true, true)) << "silent";
	// The side-chain bus is inactive in this case.
	EXPECT_EQ (0, steadyState<double> (1.0, false, false)) << "pass-through";
}

TEST_F (Allocation, OnlyGrowthAndOpenViewAllocate)
{
	// The 64-sample block sizes the buffers first; the 1024-sample block must grow them, after
	// which smaller or mono blocks reuse that capacity.
	SideChainBlock<float> small (2, 2, 2, 64);
	processor->process (small.data ());
	SideChainBlock<float> large (2, 2, 2, 1024);
	EXPECT_GT (allocationsDuring ([&] () { processor->process (large.data ()); }), 0);
	EXPECT_EQ (0, allocationsDuring ([&] () { processor->process (small.data ()); }));
	SideChainBlock<float> mono (1, 1, 1, 64);
	processor->process (mono.data ());
	EXPECT_EQ (0, allocationsDuring ([&] () { processor->process (mono.data ()); }));

	openView ();
	// Once the view is open, the same small block allocates again.
	EXPECT_GT (allocationsDuring ([&] () { processor->process (small.data ()); }), 0);
}

} // namespace
} // namespace ozu
