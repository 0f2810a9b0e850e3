// The scope view's members, its frame registration and its copies.
#include "plotviewtesting.h"

#include "vstgui/lib/cframe.h"

#include <gtest/gtest.h>

#include <memory>

namespace ozu::test
{
namespace
{

using VSTGUI::CFrame;
using VSTGUI::CRect;

// A frame that is never opened; closing it gives up the reference it was made with.
struct TestFrame
{
	// The frame is made with new and an empty editor argument; the destructor's close releases it.
	TestFrame () : frame (new CFrame (CRect (0, 0, 480, 390), nullptr)) {}
	~TestFrame () { frame->close (); }
	// Both conversions let the wrapper go straight to setFrame, to calls on CFrame and to
	// onScaleFactorChanged.
	CFrame* operator->() const { return frame; }
	operator CFrame* () const { return frame; }
	CFrame* frame;
};

TEST (PlotView, NewViewStartsWithItsInitialValues)
{
	// The view has a context from the start, but it stays empty until the first block sizes it.
	auto view = makePlotView (460);
	EXPECT_EQ (view->getScaleFactor (), 1.0);
	EXPECT_EQ (view->getAccumulatedCount (), 0u);
	const PlotPoint& a = view->getAccumulator ();
	for (float field : {a.maxEnvelope, a.maxAux, a.meanAux, a.maxInput, a.meanInput, a.maxOutput,
	                    a.meanOutput, a.maxOverflow})
		EXPECT_EQ (field, 0.f);
	ASSERT_TRUE (view->getContext ());
	EXPECT_EQ (view->getContext ()->numPoints (), 0u);
	EXPECT_EQ (view->getContext ()->writeIndex, 0u);
	EXPECT_EQ (view->getLastEnvelope (), 0.f);
	EXPECT_EQ (view->getSweepSeconds (), 1.f);
	EXPECT_EQ (view->getReferenceWidth (), 310u);
	EXPECT_FALSE (view->getScaleSweepWithWidth ());
	EXPECT_EQ (view->getRegisteredFrame (), nullptr);
	// The sync trigger is on and the overflow view off by default.
	EXPECT_TRUE (view->sync);
	EXPECT_FALSE (view->view2);
}

// A zoom change reaches the view through its registration; it neither requests a redraw nor
// rebuilds the context, which waits for the next block.
TEST (PlotView, FollowsTheScaleFactorOfItsFrameWithoutRedrawing)
{
	TestFrame frame;
	auto view = makePlotView (460);
	view->setFrame (frame);
	EXPECT_EQ (view->getRegisteredFrame (), frame.frame);
	ASSERT_TRUE (frame->setZoom (2.0));
	EXPECT_EQ (view->getScaleFactor (), 2.0);
	EXPECT_EQ (view->dirtyRequests, 0);
	EXPECT_EQ (view->getContext ()->numPoints (), 0u);
}

// Registering takes no reading of the frame's zoom, so the 1.5 set beforehand is never seen; only
// later changes arrive.
TEST (PlotView, DoesNotReadTheFramesCurrentFactorWhenAttached)
{
	TestFrame frame;
	ASSERT_TRUE (frame->setZoom (1.5));
	auto view = makePlotView (460);
	view->setFrame (frame);
	EXPECT_EQ (view->getScaleFactor (), 1.0);
	frame->setZoom (2.0);
	EXPECT_EQ (view->getScaleFactor (), 2.0);
}

// scaleReports counts callbacks: a second setFrame with the same frame adds no second
// registration.
TEST (PlotView, SameFrameTwiceRegistersOnce)
{
	TestFrame frame;
	auto view = makePlotView (460);
	view->setFrame (frame);
	view->setFrame (frame);
	frame->setZoom (2.0);
	EXPECT_EQ (view->scaleReports, 1);
}

// Under the address sanitizer a registration left behind would be a use after free.
TEST (PlotView, DestroyedViewLeavesItsFrame)
{
	// The inner view registers twice and is then destroyed; the later zoom change must reach only
	// the witness, once.
	TestFrame frame;
	auto witness = makePlotView (460);
	witness->setFrame (frame);
	{
		auto view = makePlotView (460);
		view->setFrame (frame);
		view->setFrame (frame);
	}
	frame->setZoom (2.0);
	EXPECT_EQ (witness->scaleReports, 1);
}

// After a move, changes on the first frame no longer reach the view.
TEST (PlotView, MovingToAnotherFrameLeavesTheFirst)
{
	TestFrame first, second;
	auto view = makePlotView (460);
	view->setFrame (first);
	view->setFrame (second);
	first->setZoom (3.0);
	EXPECT_EQ (view->getScaleFactor (), 1.0);
	second->setZoom (2.0);
	EXPECT_EQ (view->getScaleFactor (), 2.0);
	EXPECT_EQ (view->getRegisteredFrame (), second.frame);
}

// A null frame drops the old registration and leaves the view reporting no frame.
TEST (PlotView, NullFrameLeavesTheOldFrameAndRegistersNowhere)
{
	TestFrame frame;
	auto view = makePlotView (460);
	view->setFrame (frame);
	view->setFrame (nullptr);
	frame->setZoom (2.0);
	EXPECT_EQ (view->scaleReports, 0);
	EXPECT_EQ (view->getRegisteredFrame (), nullptr);
}

// The editor's way out: closing the frame removes and destroys its views while it still lives.
TEST (PlotView, ViewOwnedByItsFrameLeavesItWhenTheFrameCloses)
{
	// Here the frame owns the view through addView, so frame->close releases both and no TestFrame
	// wrapper is used.
	auto* frame = new CFrame (CRect (0, 0, 480, 390), nullptr);
	auto* view = new CountingPlotView (CRect (10, 230, 470, 380));
	ASSERT_TRUE (frame->addView (view));
	view->setFrame (frame);
	frame->setZoom (2.0);
	EXPECT_EQ (view->getScaleFactor (), 2.0);
	frame->close ();
}

// The factor is taken from any reporting frame, even one the view never registered with.
TEST (PlotView, TakesTheFactorFromWhicheverFrameReports)
{
	TestFrame other;
	auto view = makePlotView (460);
	view->onScaleFactorChanged (other, 1.25);
	EXPECT_EQ (view->getScaleFactor (), 1.25);
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions returning
// void.
VSTGUI::SharedPointer<PlotView> copyOf (const PlotView& view)
{
	auto* copy = dynamic_cast<PlotView*> (view.newCopy ());
	EXPECT_NE (copy, nullptr);
	// The false argument adopts the copy's one reference without adding another, so dropping this
	// pointer destroys the copy.
	return VSTGUI::SharedPointer<PlotView> (copy, false);
}

TEST (PlotView, CopySharesTheContextAndCopiesStateButNotTheFrame)
{
	TestFrame frame;
	auto source = makePlotView (12);
	source->setFrame (frame);
	frame->setZoom (2.0);
	source->sync = false;
	source->view2 = true;
	// 16 points; at 32 Hz two samples per point, one of them still pending.
	feedUniform (*source, 32, 3, {0.25f, 0.5f, 0.f, 0.f, 0.f});

	// The copy's pending state follows from the feed above: three samples at two per point wrote
	// point 0 and left one sample pending, whose aux of 0.5 is the mean and whose envelope 0.25 is
	// the last.
	auto copy = copyOf (*source);
	EXPECT_EQ (copy->getNbReference (), 1);
	EXPECT_EQ (copy->getViewSize (), source->getViewSize ());
	EXPECT_EQ (copy->getScaleFactor (), 2.0);
	EXPECT_EQ (copy->getAccumulatedCount (), 1u);
	EXPECT_EQ (copy->getAccumulator ().meanAux, 0.5f);
	EXPECT_EQ (copy->getLastEnvelope (), 0.25f);
	EXPECT_FALSE (copy->sync);
	EXPECT_TRUE (copy->view2);
	// The same context object is shared, not a copy of its points.
	EXPECT_EQ (copy->getContext (), source->getContext ());
	EXPECT_EQ (copy->getRegisteredFrame (), nullptr);

	// The copy is not called by the source's frame.
	frame->setZoom (3.0);
	EXPECT_EQ (source->getScaleFactor (), 3.0);
	EXPECT_EQ (copy->getScaleFactor (), 2.0);

	// Destroying the copy leaves the source registered.
	copy = nullptr;
	frame->setZoom (1.0);
	EXPECT_EQ (source->getScaleFactor (), 1.0);
}

// Both views start on one context of 10 points at 10 Hz, so each sample writes one point.
TEST (PlotView, PointsWrittenThroughACopyShowInTheSourceUntilOneReplacesItsContext)
{
	auto source = makePlotView (12);
	source->sync = false;
	feedUniform (*source, 10, 1);
	auto copy = copyOf (*source);

	feedUniform (*copy, 10, 2, {0.f, 0.f, 0.75f, 0.f, 0.f});
	// The source sees the copy's two samples because the context is shared: writeIndex goes from 1
	// to 3.
	EXPECT_EQ (source->getContext ()->writeIndex, 3u);
	EXPECT_EQ (source->getContext ()->points[2].maxInput, 0.75f);

	// Width 22 gives 20 points, so at 20 Hz the copy builds its own context while the source keeps
	// the 10-point one.
	copy->setViewSize (CRect (0, 0, 22, 150));
	feedUniform (*copy, 20, 1);
	EXPECT_NE (copy->getContext (), source->getContext ());
	EXPECT_EQ (source->getContext ()->numPoints (), 10u);
}

TEST (PlotView, ContextOutlivesTheSourceWhileACopyHoldsIt)
{
	auto source = makePlotView (12);
	feedUniform (*source, 10, 1);
	auto copy = copyOf (*source);
	// A weak pointer watches the context without keeping it alive.
	std::weak_ptr<PlotContext> shared = source->getContext ();
	source = nullptr;
	EXPECT_FALSE (shared.expired ());
	EXPECT_EQ (copy->getContext ()->numPoints (), 10u);
	copy = nullptr;
	EXPECT_TRUE (shared.expired ());
}

} // namespace
} // namespace ozu::test
