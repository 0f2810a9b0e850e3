// Renders a scope fed with a kick-ducked pad, in both modes at scale factors 1 and 2, to PNG
// files in the build tree, and checks that each trace shows in its colour.
#include "duckingsignal.h"
#include "plotviewtesting.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/offscreenrender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace ozu::test
{
namespace
{

using VSTGUI::CColor;

struct RenderCase
{
	const char* name;
	double scaleFactor;
	bool overflowView;
};

void PrintTo (const RenderCase& r, std::ostream* os)
{
	*os << r.name;
}

class ScopeRender : public ::testing::TestWithParam<RenderCase>
{
protected:
	// A scope of the editor's size, fed 1.85 s of signal in 512-sample blocks: the second sweep
	// (started by the kick at 1.1 s) is drawn up to its cursor, the first one after it.
	static VSTGUI::SharedPointer<PlotView> feedScope (double scaleFactor, bool overflowView)
	{
		auto view = VSTGUI::makeOwned<PlotView> (VSTGUI::CRect (10, 230, 470, 380));
		view->onScaleFactorChanged (nullptr, scaleFactor);
		view->view2 = overflowView;
		DuckingSignal signal;
		const int64_t total = static_cast<int64_t> (1.85 * DuckingSignal::kSampleRate);
		for (int64_t done = 0; done < total; done += 512)
			view->addData (signal.nextBlock (512).data ());
		return view;
	}

	// Pixels within a small distance of the colour, so that anti-aliased edges do not count.
	static int countPixels (VSTGUI::CBitmap* bitmap, const CColor& color)
	{
		auto access = VSTGUI::CBitmapPixelAccess::create (bitmap, false);
		int count = 0;
		for (uint32_t y = 0; y < access->getBitmapHeight (); ++y)
		{
			for (uint32_t x = 0; x < access->getBitmapWidth (); ++x)
			{
				access->setPosition (x, y);
				CColor c;
				access->getColor (c);
				if (std::abs (c.red - color.red) + std::abs (c.green - color.green) +
				        std::abs (c.blue - color.blue) <=
				    12)
					++count;
			}
		}
		return count;
	}
};

TEST_P (ScopeRender, ShowsEveryTraceOfADuckedPad)
{
	const RenderCase r = GetParam ();
	auto view = feedScope (r.scaleFactor, r.overflowView);
	ASSERT_FALSE (view->getContext ()->sweepFinished ()) << "the render shows the cursor";

	auto bitmap = VSTGUI::renderViewOffscreen (view, r.scaleFactor);
	ASSERT_TRUE (bitmap);
	std::filesystem::create_directories (SCOPE_RENDER_DIR);
	const std::string path = std::string (SCOPE_RENDER_DIR) + "/scope_" + r.name + ".png";
	ASSERT_TRUE (VSTGUI::saveBitmapToPNG (bitmap, path)) << path;

	auto access = VSTGUI::CBitmapPixelAccess::create (bitmap, false);
	EXPECT_EQ (access->getBitmapWidth (), static_cast<uint32_t> (460 * r.scaleFactor));
	EXPECT_EQ (access->getBitmapHeight (), static_cast<uint32_t> (150 * r.scaleFactor));

	const int pixels = static_cast<int> (460 * 150 * r.scaleFactor * r.scaleFactor);
	EXPECT_GT (countPixels (bitmap, {0, 0, 0, 255}), pixels / 4) << "background";
	EXPECT_GT (countPixels (bitmap, {255, 255, 255, 255}), 0) << "envelope or cursor";
	if (r.overflowView)
	{
		EXPECT_GT (countPixels (bitmap, {255, 0, 0, 255}), 0) << "overflow marks";
		EXPECT_EQ (countPixels (bitmap, {0, 200, 0, 255}), 0) << "no output peak line";
	}
	else
	{
		EXPECT_GT (countPixels (bitmap, {0, 200, 0, 255}), 0) << "output peak line";
		EXPECT_EQ (countPixels (bitmap, {255, 0, 0, 255}), 0) << "no overflow marks";
	}
}

INSTANTIATE_TEST_SUITE_P (Modes, ScopeRender,
                          ::testing::Values (RenderCase{"plain_1x", 1.0, false},
                                             RenderCase{"plain_2x", 2.0, false},
                                             RenderCase{"overflow_1x", 1.0, true},
                                             RenderCase{"overflow_2x", 2.0, true}),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
} // namespace ozu::test
