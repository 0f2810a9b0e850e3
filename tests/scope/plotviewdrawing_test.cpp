// Drawing the scope through a recording draw context: coordinates, colours, widths and cursor.
#include "plotviewtesting.h"
#include "recordingdrawcontext.h"

#include <gtest/gtest.h>

#include <vector>

namespace ozu::test
{
namespace
{

using VSTGUI::CColor;
using VSTGUI::CPoint;
using VSTGUI::CRect;

const CColor kWhite{255, 255, 255, 255};
const CColor kRed{255, 0, 0, 255};
const CColor kGreen{0, 200, 0, 255};
const CColor kLevelZero{50, 50, 50, 255};

// 12 units wide, 150 high, at (45, 45): 10 points at scale factor 1, 16 at scale factor 2.
const CRect kViewRect{45, 45, 57, 195};

class PlotViewDrawing : public ::testing::Test
{
protected:
	void useScaleFactor (double s) { view->onScaleFactorChanged (nullptr, s); }

	// One point per record: one channel, one sample per point.
	void feedPoints (const std::vector<PlotRecord>& records)
	{
		view->sync = false;
		const uint64_t onePerPoint = view->getScaleFactor () == 1.0 ? 10 : 16;
		PlotBlockBuilder block (onePerPoint, 1, static_cast<int64_t> (records.size ()));
		for (size_t n = 0; n < records.size (); ++n)
			block.set (0, static_cast<int64_t> (n), records[n]);
		view->addData (block.data ());
	}

	const RecordingDrawContext& draw ()
	{
		context = VSTGUI::makeOwned<RecordingDrawContext> (CRect (0, 0, 600, 400));
		view->draw (context);
		return *context;
	}

	static void expectLine (const DrawnLine& line, CPoint start, CPoint end, CColor color,
	                        double width)
	{
		EXPECT_EQ (line.start.x, start.x);
		EXPECT_EQ (line.start.y, start.y);
		EXPECT_EQ (line.end.x, end.x);
		EXPECT_EQ (line.end.y, end.y);
		EXPECT_EQ (line.color, color);
		EXPECT_EQ (line.width, width);
	}

	VSTGUI::SharedPointer<PlotView> view{VSTGUI::makeOwned<PlotView> (kViewRect)};
	VSTGUI::SharedPointer<RecordingDrawContext> context;
};

TEST_F (PlotViewDrawing, EmptyBufferDrawsOnlyTheFramedBackground)
{
	for (const double s : {1.0, 2.0})
	{
		useScaleFactor (s);
		view->setDirty (true);
		const auto& drawn = draw ();
		ASSERT_EQ (drawn.rects.size (), 1u);
		const DrawnRect& background = drawn.rects[0];
		EXPECT_EQ (background.rect, kViewRect);
		EXPECT_EQ (background.style, VSTGUI::kDrawFilledAndStroked);
		EXPECT_EQ (background.fill, CColor (0, 0, 0, 255));
		EXPECT_EQ (background.frame, CColor (127, 127, 127, 255));
		EXPECT_EQ (background.width, s);
		EXPECT_EQ (background.transform.dx, 0);
		EXPECT_EQ (background.transform.dy, 0);
		EXPECT_TRUE (drawn.lines.empty ());
		EXPECT_EQ (drawn.otherCalls, 0);
		EXPECT_FALSE (view->isDirty ());
	}
}

// s = 1, H = 150: mid 76, low 73; point j at x = j + 2.
TEST_F (PlotViewDrawing, PlainModeAtScaleOne)
{
	feedPoints ({{0.5f, 1.f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.5f, 1.f, 0.f}});
	const auto& drawn = draw ();

	// Two bars per point, two lines from the second point on, one cursor.
	ASSERT_EQ (drawn.lines.size (), 10u * 2 + 9u * 2 + 1);
	for (const DrawnLine& line : drawn.lines)
	{
		EXPECT_EQ (line.transform.dx, 45);
		EXPECT_EQ (line.transform.dy, 45);
	}
	expectLine (drawn.lines[0], {2, 76}, {2, 1}, {63, 100, 63, 255}, 1);
	expectLine (drawn.lines[1], {2, 76}, {2, 149}, {127, 127, 255, 255}, 1);
	expectLine (drawn.lines[2], {3, 76}, {3, 38.5}, {56, 75, 56, 255}, 1);
	expectLine (drawn.lines[3], {3, 76}, {3, 76}, kLevelZero, 1);
	expectLine (drawn.lines[4], {2, 76}, {3, 1}, kGreen, 1);
	expectLine (drawn.lines[5], {2, 112.5}, {3, 149}, kWhite, 1);
	// The third point, all zero: output back on the midline, envelope back up to it.
	expectLine (drawn.lines[8], {3, 1}, {4, 76}, kGreen, 1);
	expectLine (drawn.lines[9], {3, 149}, {4, 76}, kWhite, 1);
	// The cursor at writeIndex 2.
	expectLine (drawn.lines.back (), {2, 1}, {2, 149}, kWhite, 1);
}

// s = 2, H = 150: mid 77, low 71, top border 2; point j at x = (j + 2) / 2.
TEST_F (PlotViewDrawing, PlainModeAtScaleTwo)
{
	useScaleFactor (2);
	feedPoints ({{1.f, 1.f, 1.f, 1.f, 0.f}, {0.f, 0.5f, -0.5f, 0.f, 0.f}});
	const auto& drawn = draw ();

	EXPECT_EQ (drawn.rects[0].width, 2);
	ASSERT_EQ (drawn.lines.size (), 16u * 2 + 15u * 2 + 1);
	expectLine (drawn.lines[0], {1, 77}, {1, 2}, {63, 100, 63, 255}, 1);
	expectLine (drawn.lines[1], {1, 77}, {1, 148}, {127, 127, 255, 255}, 1);
	// A negative input mean wraps the input colour; its peak stays on the midline.
	expectLine (drawn.lines[2], {1.5, 77}, {1.5, 77}, {44, 25, 44, 255}, 1);
	expectLine (drawn.lines[3], {1.5, 77}, {1.5, 112.5}, {88, 88, 152, 255}, 1);
	expectLine (drawn.lines[4], {1, 2}, {1.5, 77}, kGreen, 2);
	expectLine (drawn.lines[5], {1, 148}, {1.5, 77}, kWhite, 2);
	expectLine (drawn.lines.back (), {1, 2}, {1, 148}, kWhite, 2);
}

// s = 1: D = 146, bars from y = 147 up and from y = 1 down; point j at x = j + 1.
TEST_F (PlotViewDrawing, OverflowViewAtScaleOne)
{
	view->view2 = true;
	feedPoints ({{0.f, 0.5f, 0.f, 1.f, 0.001f},
	             {0.f, 0.5f, 0.f, 0.f, 0.25f},
	             {0.f, 0.f, 0.f, 0.f, 0.5f},
	             {0.f, -1.f, 0.f, 0.f, 0.f}});
	const auto& drawn = draw ();

	ASSERT_EQ (drawn.lines.size (), 3u + 3 + 3 + 2 + 6 * 2 + 1);
	expectLine (drawn.lines[0], {1, 147}, {1, 1}, {127, 255, 127, 255}, 1);
	expectLine (drawn.lines[1], {1, 1}, {1, 74}, {88, 88, 152, 255}, 1);
	// A small overflow still gets a mark one line width long.
	expectLine (drawn.lines[2], {1, 73}, {1, 74}, kRed, 1);
	expectLine (drawn.lines[3], {2, 147}, {2, 147}, kLevelZero, 1);
	expectLine (drawn.lines[4], {2, 1}, {2, 74}, {88, 88, 152, 255}, 1);
	expectLine (drawn.lines[5], {2, 37.5}, {2, 74}, kRed, 1);
	// Overflow without aux: a mark of length 0 at the top border.
	expectLine (drawn.lines[7], {3, 1}, {3, 1}, kLevelZero, 1);
	expectLine (drawn.lines[8], {3, 1}, {3, 1}, kRed, 1);
	// No overflow, no mark.
	expectLine (drawn.lines[10], {4, 1}, {4, 147}, {127, 127, 255, 255}, 1);
	expectLine (drawn.lines[11], {5, 147}, {5, 147}, kLevelZero, 1);
	expectLine (drawn.lines.back (), {4, 1}, {4, 149}, kWhite, 1);
}

// s = 2: D = 142, top border 2, bars end at 144; point j at x = j / 2 + 2; every line 2 wide.
TEST_F (PlotViewDrawing, OverflowViewAtScaleTwo)
{
	useScaleFactor (2);
	view->view2 = true;
	feedPoints ({{0.f, 0.5f, 0.f, 1.f, 0.001f}, {0.f, 1.f, 0.f, 0.5f, 0.5f}});
	const auto& drawn = draw ();

	ASSERT_EQ (drawn.lines.size (), 3u + 3 + 14 * 2 + 1);
	for (const DrawnLine& line : drawn.lines)
		EXPECT_EQ (line.width, 2);
	expectLine (drawn.lines[0], {2, 144}, {2, 2}, {127, 255, 127, 255}, 2);
	expectLine (drawn.lines[1], {2, 2}, {2, 73}, {88, 88, 152, 255}, 2);
	expectLine (drawn.lines[2], {2, 71}, {2, 73}, kRed, 2);
	expectLine (drawn.lines[3], {2.5, 144}, {2.5, 73}, {88, 152, 88, 255}, 2);
	expectLine (drawn.lines[4], {2.5, 2}, {2.5, 144}, {127, 127, 255, 255}, 2);
	expectLine (drawn.lines[5], {2.5, 73}, {2.5, 144}, kRed, 2);
	expectLine (drawn.lines.back (), {1, 2}, {1, 148}, kWhite, 2);
}

TEST_F (PlotViewDrawing, FinishedSweepDrawsNoCursorInEitherMode)
{
	feedPoints (std::vector<PlotRecord> (10, PlotRecord{0.5f, 0.f, 0.f, 0.f, 0.f}));
	ASSERT_TRUE (view->getContext ()->sweepFinished ());

	const auto& plain = draw ();
	ASSERT_EQ (plain.lines.size (), 10u * 2 + 9u * 2);
	// The last line is the envelope line between the last two points.
	expectLine (plain.lines.back (), {10, 112.5}, {11, 112.5}, kWhite, 1);

	view->view2 = true;
	const auto& overflow = draw ();
	EXPECT_EQ (overflow.lines.size (), 10u * 2);
}

// After a plain drawing of a single point the line width is still 1, whatever the scale.
TEST_F (PlotViewDrawing, CursorAfterASinglePlainPointIsOneWide)
{
	view->setViewSize (CRect (45, 45, 49.5, 195));
	useScaleFactor (2);
	view->sync = false;
	feedUniform (*view, 2, 1); // two samples per point: the sweep runs, nothing written yet
	ASSERT_EQ (view->getContext ()->numPoints (), 1u);
	ASSERT_EQ (view->getContext ()->writeIndex, 0u);

	const auto& plain = draw ();
	ASSERT_EQ (plain.lines.size (), 3u);
	expectLine (plain.lines.back (), {0, 2}, {0, 148}, kWhite, 1);

	view->view2 = true;
	const auto& overflow = draw ();
	ASSERT_EQ (overflow.lines.size (), 3u);
	expectLine (overflow.lines.back (), {0, 2}, {0, 148}, kWhite, 2);
}

} // namespace
} // namespace ozu::test
