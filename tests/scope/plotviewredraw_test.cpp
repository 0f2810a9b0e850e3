// The scope in a frame, redrawn at every idle as an editor window redraws it: only the columns
// that new points changed are asked for, and painting them leaves exactly the pixels of a full
// redraw, in both modes at scale factors 1 and 2.
#include "duckingsignal.h"
#include "plotviewtesting.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/coffscreencontext.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/lib/platform/cairo/cairobitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ozu::test
{
namespace
{

using VSTGUI::CRect;

const CRect kEditor{0, 0, 480, 390};
const CRect kScope{10, 230, 470, 380};

// Keeps the rectangles that its children ask to have redrawn.
class InvalidationRecorder : public VSTGUI::CViewContainer
{
public:
	using CViewContainer::CViewContainer;
	void invalidRect (const CRect& rect) override { requests.push_back (rect); }
	std::vector<CRect> requests;
};

struct RedrawCase
{
	const char* name;
	double scaleFactor;
	bool overflowView;
};

void PrintTo (const RedrawCase& r, std::ostream* os)
{
	*os << r.name;
}

class ScopeRedraw : public ::testing::TestWithParam<RedrawCase>
{
protected:
	void SetUp () override
	{
		view = new PlotView (kScope);
		view->onScaleFactorChanged (nullptr, scale ());
		view->view2 = GetParam ().overflowView;
		recorder = new InvalidationRecorder (kEditor);
		recorder->setBackgroundColor (VSTGUI::kBlackCColor);
		recorder->addView (view);
		frame->addView (recorder);
		ASSERT_TRUE (frame->open (nullptr));
		paint (*screen, kEditor);
	}
	void TearDown () override { frame->close (); }

	double scale () const { return GetParam ().scaleFactor; }

	// As the X11 frame paints: the device pixels under `rect`, then the view units that hold
	// them cleared and drawn.
	void paint (VSTGUI::COffscreenContext& context, const CRect& rect) const
	{
		const double s = scale ();
		CRect dirty (std::floor (std::floor (rect.left * s) / s),
		             std::floor (std::floor (rect.top * s) / s),
		             std::ceil (std::ceil (rect.right * s) / s),
		             std::ceil (std::ceil (rect.bottom * s) / s));
		dirty.bound (kEditor);
		context.beginDraw ();
		context.saveGlobalState ();
		context.setClipRect (dirty);
		context.clearRect (dirty);
		frame->platformDrawRect (&context, dirty);
		context.restoreGlobalState ();
		context.endDraw ();
	}

	// Paints what was asked for, and what that painting asked for in turn; answers whether there
	// was anything.
	bool paintRequests ()
	{
		const bool any = !recorder->requests.empty ();
		while (!recorder->requests.empty ())
		{
			const CRect rect = recorder->requests.front ();
			recorder->requests.erase (recorder->requests.begin ());
			paint (*screen, rect);
			if (rect.getWidth () >= kScope.getWidth ())
				++wholeScope;
			else
				++columns;
		}
		return any;
	}

	static std::vector<unsigned char> pixels (VSTGUI::COffscreenContext& context)
	{
		auto* bitmap = dynamic_cast<VSTGUI::Cairo::Bitmap*> (
		    context.getBitmap ()->getPlatformBitmap ().get ());
		cairo_surface_t* surface = bitmap->getSurface ();
		cairo_surface_flush (surface);
		const auto* data = cairo_image_surface_get_data (surface);
		return {data, data + cairo_image_surface_get_stride (surface) *
		                         cairo_image_surface_get_height (surface)};
	}

	VSTGUI::SharedPointer<VSTGUI::COffscreenContext> makeScreen () const
	{
		return VSTGUI::COffscreenContext::create (kEditor.getSize (), scale ());
	}

	VSTGUI::CFrame* frame = new VSTGUI::CFrame (kEditor, nullptr);
	InvalidationRecorder* recorder{nullptr};
	PlotView* view{nullptr};
	VSTGUI::SharedPointer<VSTGUI::COffscreenContext> screen{makeScreen ()};
	int wholeScope{0}, columns{0};
};

// 2.2 s in blocks of 10 ms, each followed by an idle and the paints it asks for: the first
// sweep, its end, the sync trigger's restarts at the kicks, and a mode switch between an idle and
// its paint and back. Beside it the scope is redrawn whole at every idle that redraws anything.
TEST_P (ScopeRedraw, PaintingTheChangedColumnsLeavesThePixelsOfAWholeRedraw)
{
	auto wholeRedraws = makeScreen ();
	paint (*wholeRedraws, kEditor);
	DuckingSignal signal;
	constexpr int kSteps = 220;
	int mismatches = 0;
	for (int step = 0; step < kSteps; ++step)
	{
		view->addData (signal.nextBlock (DuckingSignal::kSampleRate / 100).data ());
		frame->idle ();
		if (step == 150 || step == 170)
			view->view2 = !view->view2;
		if (paintRequests ())
			paint (*wholeRedraws, kScope);
		if (pixels (*screen) != pixels (*wholeRedraws))
			++mismatches;
	}
	EXPECT_EQ (mismatches, 0);
	EXPECT_FALSE (view->getContext ()->sweepFinished ()) << "the cursor is in the picture";
	// The first points, and the two mode switches, redraw the whole scope.
	EXPECT_LE (wholeScope, 4);
	EXPECT_GT (columns, kSteps * 3 / 4);
}

// A paint that reaches the scope between new points and the next idle (an expose, another
// view's request) draws it and clears its dirty mark; the idle still asks for the new columns.
TEST_P (ScopeRedraw, APaintBeforeTheIdleStillLeavesTheNewColumnsAskedFor)
{
	auto wholeRedraws = makeScreen ();
	paint (*wholeRedraws, kEditor);
	DuckingSignal signal;
	const CRect corner (kScope.left, kScope.top, kScope.left + 4, kScope.top + 4);
	int mismatches = 0;
	for (int step = 0; step < 120; ++step)
	{
		view->addData (signal.nextBlock (DuckingSignal::kSampleRate / 100).data ());
		if (step % 3 == 1)
			paint (*screen, corner);
		frame->idle ();
		paintRequests ();
		paint (*wholeRedraws, kScope);
		if (pixels (*screen) != pixels (*wholeRedraws))
			++mismatches;
	}
	EXPECT_EQ (mismatches, 0);
}

// Whatever else changes the picture makes the next idle redraw the whole scope.
TEST_P (ScopeRedraw, AnyOtherChangeRedrawsTheWholeScope)
{
	struct Change
	{
		const char* name;
		std::function<void (PlotView&)> apply;
	};
	const Change changes[] = {
	    {"mode", [] (PlotView& v) { v.view2 = !v.view2; }},
	    {"alpha", [] (PlotView& v) { v.setAlphaValue (v.getAlphaValue () == 1.f ? 0.5f : 1.f); }},
	    {"scale factor", [this] (PlotView& v)
	     { v.onScaleFactorChanged (nullptr, v.getScaleFactor () == scale () ? 1.5 : scale ()); }},
	    {"size", [] (PlotView& v)
	     { v.setViewSize (v.getViewSize () == kScope ? CRect (10, 230, 420, 380) : kScope); }},
	};
	DuckingSignal signal;
	// Feeds 10 ms blocks and idles until a redraw is asked for; answers its width.
	const auto nextRequestWidth = [&]
	{
		for (int i = 0; i < 200 && recorder->requests.empty (); ++i)
		{
			view->addData (signal.nextBlock (DuckingSignal::kSampleRate / 100).data ());
			frame->idle ();
		}
		const double width =
		    recorder->requests.empty () ? 0. : recorder->requests.back ().getWidth ();
		paintRequests ();
		return width;
	};
	nextRequestWidth ();
	for (const Change& change : changes)
	{
		SCOPED_TRACE (change.name);
		change.apply (*view);
		paintRequests (); // what the change itself asked for
		EXPECT_EQ (nextRequestWidth (), view->getViewSize ().getWidth ());
		const double pointsAlone = nextRequestWidth ();
		EXPECT_GT (pointsAlone, 0.);
		EXPECT_LT (pointsAlone, 30.);
		change.apply (*view);
		paintRequests ();
		nextRequestWidth ();
	}
}

INSTANTIATE_TEST_SUITE_P (Modes, ScopeRedraw,
                          ::testing::Values (RedrawCase{"plain_1x", 1.0, false},
                                             RedrawCase{"plain_2x", 2.0, false},
                                             RedrawCase{"overflow_1x", 1.0, true},
                                             RedrawCase{"overflow_2x", 2.0, true}),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
} // namespace ozu::test
