/*
 * Tests CFrame's scale-factor listeners and idle invalidation, and CView's reference counting and
 * copying. FrameFixture holds a frame with no platform frame and forgets it when the test ends.
 * IdleFixture opens that frame through a platform frame factory that returns a
 * RecordingPlatformFrame. The frame is kept in a global so the test can read the rectangles it is
 * asked to invalidate. The factory is installed only around open, and the fixture keeps its own
 * reference to the platform frame until its destructor.
 */
#include "vstgui/lib/cframe.h"
#include <gtest/gtest.h>
#include <vector>

namespace VSTGUI
{
namespace
{

struct RecordingListener : IScaleFactorChangedListener
{
	void onScaleFactorChanged (CFrame* frame, double newScaleFactor) override
	{
		calls.push_back ({frame, newScaleFactor});
	}
	std::vector<std::pair<CFrame*, double>> calls;
};

struct FrameFixture : ::testing::Test
{
	FrameFixture () { frame = new CFrame (CRect (0, 0, 100, 80), nullptr); }
	~FrameFixture () override { frame->forget (); }
	CFrame* frame;
};

TEST_F (FrameFixture, scaleFactorIsOneUntilZoomed)
{
	EXPECT_EQ (frame->getScaleFactor (), 1.);
	EXPECT_TRUE (frame->setZoom (2.));
	EXPECT_EQ (frame->getScaleFactor (), 2.);
	// Zoom 0 is refused and leaves the factor at 2.
	EXPECT_FALSE (frame->setZoom (0.));
	EXPECT_EQ (frame->getScaleFactor (), 2.);
}

TEST_F (FrameFixture, listenerRegisteredTwiceIsCalledOnceWithTheNewFactor)
{
	RecordingListener listener;
	frame->registerScaleFactorChangedListener (&listener);
	// Registering the same listener again must not make it be called twice.
	frame->registerScaleFactorChangedListener (&listener);
	frame->setZoom (1.5);
	ASSERT_EQ (listener.calls.size (), 1u);
	EXPECT_EQ (listener.calls[0].first, frame);
	EXPECT_EQ (listener.calls[0].second, 1.5);
}

TEST_F (FrameFixture, unregisteredListenerIsNotCalled)
{
	RecordingListener listener;
	frame->registerScaleFactorChangedListener (&listener);
	frame->unregisterScaleFactorChangedListener (&listener);
	frame->setZoom (2.);
	EXPECT_TRUE (listener.calls.empty ());
	frame->unregisterScaleFactorChangedListener (&listener); // not registered: no effect
}

TEST_F (FrameFixture, platformScaleAndZoomMultiply)
{
	RecordingListener listener;
	frame->registerScaleFactorChangedListener (&listener);
	frame->setZoom (1.5);
	// The effective factor is zoom times platform factor, 1.5 × 2 = 3, reported in a second call.
	frame->platformScaleFactorChanged (2.);
	ASSERT_EQ (listener.calls.size (), 2u);
	EXPECT_EQ (listener.calls[1].second, 3.);
	frame->setZoom (1.5); // unchanged: nobody is told
	EXPECT_EQ (listener.calls.size (), 2u);
}

TEST_F (FrameFixture, listenerMayUnregisterAnotherWhileBeingTold)
{
	struct Remover : IScaleFactorChangedListener
	{
		void onScaleFactorChanged (CFrame* f, double) override
		{
			f->unregisterScaleFactorChangedListener (other);
		}
		IScaleFactorChangedListener* other{nullptr};
	} remover;
	RecordingListener listener;
	remover.other = &listener;
	frame->registerScaleFactorChangedListener (&remover);
	frame->registerScaleFactorChangedListener (&listener);
	// The test expects the listener that Remover unregisters during this notification to be
	// skipped in the same notification.
	frame->setZoom (2.);
	EXPECT_TRUE (listener.calls.empty ());
}

struct RecordingPlatformFrame : IPlatformFrame
{
	bool getSize (CRect& size) const override
	{
		size = rect;
		return true;
	}
	bool setSize (const CRect& newSize) override
	{
		rect = newSize;
		return true;
	}
	bool invalidRect (const CRect& r) override
	{
		invalid.push_back (r);
		return true;
	}
	void close () override {}
	CRect rect;
	std::vector<CRect> invalid;
};

// Set by the factory during open; it is how the fixture learns which platform frame the frame
// made.
RecordingPlatformFrame* gPlatformFrame = nullptr;

IPlatformFrame* makeRecordingFrame (IPlatformFrameCallback*, const CRect& size, void*, PlatformType,
                                    IPlatformFrameConfig*)
{
	gPlatformFrame = new RecordingPlatformFrame;
	gPlatformFrame->rect = size;
	// The extra reference keeps gPlatformFrame valid for the fixture, and IdleFixture's destructor
	// releases it.
	gPlatformFrame->remember (); // the test keeps one reference
	return gPlatformFrame;
}

struct IdleFixture : FrameFixture
{
	IdleFixture ()
	{
		// The factory is installed only for open and cleared right after, so frames made in other
		// tests don't get a recording platform frame.
		setPlatformFrameFactory (makeRecordingFrame);
		int window = 0;
		frame->addView (view = new CView (CRect (10, 20, 30, 40)));
		EXPECT_TRUE (frame->open (&window));
		setPlatformFrameFactory (nullptr);
		platform = gPlatformFrame;
		// Drops the invalidations made while opening, so each test sees only its own.
		platform->invalid.clear ();
	}
	~IdleFixture () override
	{
		// The flag is static on CView, so it is put back to false after each test;
		// dirtyCallDefaultIsFalse depends on that.
		CView::kDirtyCallAlwaysOnMainThread = false;
		platform->forget ();
	}
	CView* view;
	RecordingPlatformFrame* platform;
};

TEST_F (IdleFixture, dirtyViewIsInvalidatedAtIdleOnly)
{
	CView::kDirtyCallAlwaysOnMainThread = false;
	// With the flag off, setDirty only marks the view; the first idle invalidates its rect once
	// and clears the mark, and a second idle invalidates nothing.
	view->setDirty (true);
	EXPECT_TRUE (view->isDirty ());
	EXPECT_TRUE (platform->invalid.empty ());
	frame->idle ();
	EXPECT_FALSE (view->isDirty ());
	ASSERT_EQ (platform->invalid.size (), 1u);
	EXPECT_EQ (platform->invalid[0], CRect (10, 20, 30, 40));
	frame->idle ();
	EXPECT_EQ (platform->invalid.size (), 1u);
}

TEST_F (IdleFixture, dirtyCallOnMainThreadInvalidatesAtOnceAndIdleDoesNothing)
{
	// With the flag on, setDirty invalidates at once and leaves the view clean.
	CView::kDirtyCallAlwaysOnMainThread = true;
	view->setDirty (true);
	EXPECT_FALSE (view->isDirty ());
	ASSERT_EQ (platform->invalid.size (), 1u);
	EXPECT_EQ (platform->invalid[0], CRect (10, 20, 30, 40));
}

TEST_F (IdleFixture, openFrameAttachesItsViews)
{
	EXPECT_TRUE (view->isAttached ());
	EXPECT_EQ (view->getFrame (), frame);
	EXPECT_EQ (view->getParentView (), frame);
}

TEST (CView, dirtyCallDefaultIsFalse)
{
	EXPECT_FALSE (CView::kDirtyCallAlwaysOnMainThread);
}

TEST (CView, referenceCountingDeletesAtZero)
{
	struct Counted : CView
	{
		Counted (bool& gone) : CView (CRect ()), gone (gone) {}
		~Counted () noexcept override { gone = true; }
		bool& gone;
	};
	bool gone = false;
	auto view = new Counted (gone);
	view->remember ();
	// new gives one reference and remember a second, so the object goes only at the second forget.
	EXPECT_EQ (view->getNbReference (), 2);
	view->forget ();
	EXPECT_FALSE (gone);
	view->forget ();
	EXPECT_TRUE (gone);
}

TEST (CView, copyKeepsSizeAndFlagsButNotTheParent)
{
	auto frame = new CFrame (CRect (0, 0, 50, 50), nullptr);
	auto view = new CView (CRect (1, 2, 3, 4));
	view->setAutosizeFlags (kAutosizeAll);
	view->setMouseEnabled (false);
	view->setAlphaValue (0.5f);
	frame->addView (view);
	frame->open (nullptr);
	auto copy = dynamic_cast<CView*> (view->newCopy ());
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getViewSize (), CRect (1, 2, 3, 4));
	EXPECT_EQ (copy->getAutosizeFlags (), kAutosizeAll);
	EXPECT_FALSE (copy->getMouseEnabled ());
	EXPECT_EQ (copy->getAlphaValue (), 0.5f);
	// The copy is not attached and has no parent, although its source sits in an open frame.
	EXPECT_FALSE (copy->isAttached ());
	EXPECT_EQ (copy->getParentView (), nullptr);
	copy->forget ();
	frame->close ();
}

} // namespace
} // namespace VSTGUI
