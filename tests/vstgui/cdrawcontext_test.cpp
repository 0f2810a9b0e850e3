/*
 * Checks VSTGUI's CDrawContext on offscreen contexts from makeContext, reading pixels back with
 * pixelAt. It covers the default state, rectangle styles, lines, scaling, nested transforms, saved
 * state, clipping and text. A parameterised test renders the same seeded lines twice under a clip,
 * once with drawLine and once as stroked two-point polygons, and requires identical pixels. Any
 * skipping of lines that cannot reach the clip must therefore leave no trace. The last test
 * derives a recording double from CDrawContext to show that state and transforms live in the base
 * class.
 */
#include "pixels.h"
#include "vstgui/lib/cdrawcontext.h"
#include <gtest/gtest.h>
#include <random>

namespace VSTGUI
{
namespace
{

using Test::makeContext;
using Test::pixelAt;

TEST (CDrawContext, startsWithTheDefaultState)
{
	auto context = makeContext (10, 10);
	ASSERT_TRUE (context);
	EXPECT_EQ (context->getFrameColor (), kWhiteCColor);
	EXPECT_EQ (context->getFillColor (), kBlackCColor);
	EXPECT_EQ (context->getFontColor (), kWhiteCColor);
	EXPECT_EQ (context->getLineWidth (), 1.);
	EXPECT_EQ (context->getDrawMode (), CDrawMode (kAliasing));
	EXPECT_EQ (*context->getFont (), *kSystemFont);
	EXPECT_EQ (context->getScaleFactor (), 1.);
}

struct RectStyleCase
{
	const char* name;
	CDrawStyle style;
	CColor border;
	CColor inside;
};

class CDrawContextRectStyle : public ::testing::TestWithParam<RectStyleCase>
{
};

// With width 1, the frame covers the outermost pixel rows and columns inside the rect. For rect
// 5..15 these are 5 and 14, while 4 and 15 stay transparent; the centre pixel shows whether the
// rect was filled.
TEST_P (CDrawContextRectStyle, fillsAndFramesInsideTheRect)
{
	auto context = makeContext (20, 20);
	context->setFillColor (kRedCColor);
	context->setFrameColor (kGreenCColor);
	context->setLineWidth (1);
	context->drawRect (CRect (5, 5, 15, 15), GetParam ().style);
	auto bitmap = context->getBitmap ();
	EXPECT_EQ (pixelAt (bitmap, 5, 5), GetParam ().border);
	EXPECT_EQ (pixelAt (bitmap, 14, 10), GetParam ().border);
	EXPECT_EQ (pixelAt (bitmap, 10, 14), GetParam ().border);
	EXPECT_EQ (pixelAt (bitmap, 10, 10), GetParam ().inside);
	EXPECT_EQ (pixelAt (bitmap, 4, 10).alpha, 0);
	EXPECT_EQ (pixelAt (bitmap, 15, 10).alpha, 0);
}

// A stroked rect leaves its inside transparent, so its expected inside is all zero; when it is
// filled and stroked, the frame colour covers the border.
INSTANTIATE_TEST_SUITE_P (
    Styles, CDrawContextRectStyle,
    ::testing::Values (RectStyleCase{"stroked", kDrawStroked, kGreenCColor, CColor (0, 0, 0, 0)},
                       RectStyleCase{"filled", kDrawFilled, kRedCColor, kRedCColor},
                       RectStyleCase{"filledAndStroked", kDrawFilledAndStroked, kGreenCColor,
                                     kRedCColor}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (CDrawContext, drawsALineInTheFrameColourOnThePixelsItNames)
{
	auto context = makeContext (20, 20);
	context->setFrameColor (kBlueCColor);
	// An aliased line along x = 3 lights pixel column 3 and neither neighbour.
	context->drawLine (CPoint (3, 2), CPoint (3, 12));
	auto bitmap = context->getBitmap ();
	EXPECT_EQ (pixelAt (bitmap, 3, 6), kBlueCColor);
	EXPECT_EQ (pixelAt (bitmap, 2, 6).alpha, 0);
	EXPECT_EQ (pixelAt (bitmap, 4, 6).alpha, 0);
}

TEST (CDrawContext, scalesEverythingByTheScaleFactor)
{
	// At scale 2 the 10 by 10 logical context is 20 pixels wide, and rect 2..4 covers pixels 4
	// through 7, so pixels 3 and 8 stay empty.
	auto context = makeContext (10, 10, 2.);
	EXPECT_EQ (context->getScaleFactor (), 2.);
	EXPECT_EQ (context->getBitmap ()->getPlatformBitmap ()->getPixelWidth (), 20u);
	context->setFillColor (kRedCColor);
	context->drawRect (CRect (2, 2, 4, 4), kDrawFilled);
	auto bitmap = context->getBitmap ();
	EXPECT_EQ (pixelAt (bitmap, 4, 4), kRedCColor);
	EXPECT_EQ (pixelAt (bitmap, 7, 7), kRedCColor);
	EXPECT_EQ (pixelAt (bitmap, 8, 8).alpha, 0);
	EXPECT_EQ (pixelAt (bitmap, 3, 3).alpha, 0);
}

TEST (CDrawContext, transformTranslatesAndRestoresThePreviousTransform)
{
	auto context = makeContext (30, 30);
	context->setFillColor (kRedCColor);
	{
		// Transform scopes compose: inner translate (1, 2) on outer (10, 5) gives (11, 7), and
		// each scope's end restores the transform before it.
		CDrawContext::Transform outer (*context, CGraphicsTransform ().translate (10, 5));
		EXPECT_EQ (context->getCurrentTransform (), CGraphicsTransform ().translate (10, 5));
		{
			CDrawContext::Transform inner (*context, CGraphicsTransform ().translate (1, 2));
			EXPECT_EQ (context->getCurrentTransform (), CGraphicsTransform ().translate (11, 7));
		}
		EXPECT_EQ (context->getCurrentTransform (), CGraphicsTransform ().translate (10, 5));
		// Drawn under the outer transform only, so the 2 by 2 rect lands on pixels 10..11 by 5..6;
		// after the scope, the same rect lands at the origin in blue.
		context->drawRect (CRect (0, 0, 2, 2), kDrawFilled);
	}
	EXPECT_TRUE (context->getCurrentTransform ().isInvariant ());
	context->setFillColor (kBlueCColor);
	context->drawRect (CRect (0, 0, 2, 2), kDrawFilled);
	auto bitmap = context->getBitmap ();
	EXPECT_EQ (pixelAt (bitmap, 10, 5), kRedCColor);
	EXPECT_EQ (pixelAt (bitmap, 11, 6), kRedCColor);
	EXPECT_EQ (pixelAt (bitmap, 0, 0), kBlueCColor);
}

TEST (CDrawContext, saveAndRestoreGlobalStateBringBackColoursAndWidth)
{
	auto context = makeContext (10, 10);
	context->saveGlobalState ();
	context->setFrameColor (kRedCColor);
	context->setLineWidth (3);
	context->restoreGlobalState ();
	EXPECT_EQ (context->getFrameColor (), kWhiteCColor);
	EXPECT_EQ (context->getLineWidth (), 1.);
}

TEST (CDrawContext, clipRectLimitsDrawing)
{
	auto context = makeContext (20, 20);
	// The clip's right edge at 5 is exclusive: column 4 is painted and column 5 is not.
	context->setClipRect (CRect (0, 0, 5, 20));
	context->setFillColor (kRedCColor);
	context->drawRect (CRect (0, 0, 20, 20), kDrawFilled);
	EXPECT_EQ (pixelAt (context->getBitmap (), 4, 4), kRedCColor);
	EXPECT_EQ (pixelAt (context->getBitmap (), 5, 4).alpha, 0);
}

TEST (CDrawContext, drawsTextInTheFontColour)
{
	auto context = makeContext (80, 30);
	context->setFontColor (kRedCColor);
	context->setFont (kNormalFontVeryBig);
	// The very big font must make a four-letter word wider than 20; over 40 red pixels show that
	// glyphs were drawn, and the corner pixel must stay empty.
	EXPECT_GT (context->getStringWidth ("Gain"), 20.);
	context->drawString ("MMMM", CRect (0, 0, 80, 30));
	auto bitmap = context->getBitmap ();
	int red = 0;
	for (uint32_t y = 0; y < 30; ++y)
		for (uint32_t x = 0; x < 80; ++x)
			red += pixelAt (bitmap, x, y) == kRedCColor;
	EXPECT_GT (red, 40);
	EXPECT_EQ (pixelAt (bitmap, 1, 1).alpha, 0);
}

struct ClippedLinesCase
{
	const char* name;
	double scale;
	CGraphicsTransform transform;
	CCoord width;
	CLineStyle::LineCap cap;
	CDrawMode mode;
};

class CDrawContextClippedLines : public ::testing::TestWithParam<ClippedLinesCase>
{
protected:
	// Logical side of the surface; the bitmap side is kSize times the case's scale.
	static constexpr CCoord kSize = 40;

	// Short lines of every direction on a lattice over the surface and past its edges, so that
	// some of them just miss each side of a clip and some reach it only with their width or caps;
	// and a few long ones across.
	static CDrawContext::LineList someLines ()
	{
		// A fixed seed, so both renders of a case, and every run, draw the same lines.
		std::mt19937 rng (7);
		std::uniform_real_distribution<double> jitter (-0.5, 0.5);
		std::uniform_real_distribution<double> step (-2., 2.);
		std::uniform_real_distribution<double> coordinate (-10., kSize + 10.);
		CDrawContext::LineList lines;
		// Start points lie on a 1.3-unit lattice from 6 outside each edge, each jittered by up to
		// half a unit, so starts fall both inside and just outside the surface. Each end lies
		// within 2 units of its start in each axis, so the lines are short and point every way.
		for (double y = -6.; y < kSize + 6.; y += 1.3)
			for (double x = -6.; x < kSize + 6.; x += 1.3)
			{
				const CPoint start (x + jitter (rng), y + jitter (rng));
				lines.emplace_back (start, CPoint (start.x + step (rng), start.y + step (rng)));
			}
		// Twenty long lines with ends anywhere from 10 outside one edge to 10 outside the other,
		// so many of them cross each clip.
		for (int i = 0; i < 20; ++i)
			lines.emplace_back (CPoint (coordinate (rng), coordinate (rng)),
			                    CPoint (coordinate (rng), coordinate (rng)));
		return lines;
	}

	// Each line on its own, in colours that tell them apart, under `clip`: as lines, or as
	// stroked two-point polygons, which take the same path through cairo but are never skipped.
	static SharedPointer<COffscreenContext> render (const CRect& clip, bool asLines)
	{
		// GetParam is static on gtest's parameter interface, so this static helper can read the
		// current case.
		const ClippedLinesCase& c = GetParam ();
		auto context = makeContext (kSize, kSize, c.scale);
		context->setDrawMode (c.mode);
		context->setLineWidth (c.width);
		context->setLineStyle (CLineStyle (c.cap));
		// The case's transform stays in force until render returns, so the clip and every line are
		// given under it.
		CDrawContext::Transform transform (*context, c.transform);
		context->setClipRect (clip);
		const auto lines = someLines ();
		for (size_t i = 0; i < lines.size (); ++i)
		{
			// The first three channels follow the index and wrap at 256 through the uint8_t casts.
			// Alpha 200 makes overlapping lines blend, so a line wrongly skipped where it reaches
			// the clip changes pixels.
			context->setFrameColor (CColor (static_cast<uint8_t> (i * 37), static_cast<uint8_t> (i),
			                                static_cast<uint8_t> (255 - i), 200));
			if (asLines)
				context->drawLine (lines[i]);
			else
				context->drawPolygon ({lines[i].first, lines[i].second}, kDrawStroked);
		}
		return context;
	}
};

// Lines that cannot reach the clip are skipped, and no pixel shows it.
TEST_P (CDrawContextClippedLines, leaveTheSamePixelsAsLinesThatAreAllStroked)
{
	// Bitmap side in pixels: 40 at scale 1, 80 at scale 2.
	const uint32_t pixels = static_cast<uint32_t> (kSize * GetParam ().scale);
	// Three clips: a tall strip, a band three units high across the whole width, and a small box
	// near the lower right.
	for (const CRect& clip : {CRect (12, 9, 19, 31), CRect (0, 20, 40, 23), CRect (26, 26, 31, 32)})
	{
		SCOPED_TRACE (::testing::Message () << "clip " << clip.left << ", " << clip.top);
		auto lines = render (clip, true);
		auto strokes = render (clip, false);
		int drawn = 0, mismatches = 0;
		for (uint32_t y = 0; y < pixels; ++y)
			for (uint32_t x = 0; x < pixels; ++x)
			{
				const CColor got = pixelAt (lines->getBitmap (), x, y);
				drawn += got.alpha != 0;
				mismatches += got != pixelAt (strokes->getBitmap (), x, y);
			}
		// Requires some pixels to be drawn, since two empty renders would match without testing
		// anything.
		EXPECT_GT (drawn, 10);
		EXPECT_EQ (mismatches, 0);
	}
}

// The cases vary scale, width, cap, antialiasing and transform (translation, non-uniform scale,
// rotation about the centre), each of which widens or moves where a line can reach.
INSTANTIATE_TEST_SUITE_P (
    Cases, CDrawContextClippedLines,
    ::testing::Values (ClippedLinesCase{"hairlines", 1., CGraphicsTransform (), 1.,
                                        CLineStyle::kLineCapButt, kAliasing},
                       ClippedLinesCase{"wideSquareCapsAtScaleTwo", 2., CGraphicsTransform (), 3.,
                                        CLineStyle::kLineCapSquare, kAliasing},
                       ClippedLinesCase{"antialiasedRoundCaps", 1.,
                                        CGraphicsTransform ().translate (3, -2), 2.5,
                                        CLineStyle::kLineCapRound, kAntiAliasing},
                       ClippedLinesCase{"scaledAndTranslated", 2.,
                                        CGraphicsTransform ().scale (1.25, 0.75).translate (-4, 6),
                                        2., CLineStyle::kLineCapSquare, kAliasing},
                       ClippedLinesCase{"rotated", 1.,
                                        CGraphicsTransform ().rotate (30, CPoint (20, 20)), 4.,
                                        CLineStyle::kLineCapSquare, kAntiAliasing}),
    [] (const auto& info) { return std::string (info.param.name); });

// A list is one path: it is drawn whole as soon as one of its lines reaches the clip.
TEST (CDrawContext, drawsAListOfLinesWhenOneOfThemReachesTheClip)
{
	// The first list lies wholly left of the clip, which starts at x = 10. The second list repeats
	// one of those lines with a line at x = 15, so the whole list is drawn and column 15 turns
	// red.
	auto context = makeContext (20, 20);
	context->setClipRect (CRect (10, 0, 20, 20));
	context->setFrameColor (kRedCColor);
	const CDrawContext::LineList farAway{{CPoint (2, 2), CPoint (2, 18)},
	                                     {CPoint (4, 2), CPoint (4, 18)}};
	context->drawLines (farAway);
	context->drawLines ({farAway[0], {CPoint (15, 2), CPoint (15, 18)}});
	EXPECT_EQ (pixelAt (context->getBitmap (), 15, 10), kRedCColor);
}

// A test double needs only the drawing primitives; state and transforms come from the base.
struct CountingContext : CDrawContext
{
	CountingContext () : CDrawContext (CRect (0, 0, 100, 100)) { init (); }
	// The double records lines as given and rects after the current transform, so the test sees
	// what the base class's Transform scope did.
	void drawLine (const LinePair& line) override { lines.push_back (line); }
	void drawLines (const LineList& list) override
	{
		lines.insert (lines.end (), list.begin (), list.end ());
	}
	void drawPolygon (const PointList&, const CDrawStyle) override {}
	void drawRect (const CRect& rect, const CDrawStyle) override
	{
		rects.push_back (getCurrentTransform ().transform (rect));
	}
	void drawArc (const CRect&, const float, const float, const CDrawStyle) override {}
	void drawEllipse (const CRect&, const CDrawStyle) override {}
	void drawPoint (const CPoint&, const CColor&) override {}
	void drawBitmap (CBitmap*, const CRect&, const CPoint&, float) override {}
	void clearRect (const CRect&) override {}

	LineList lines;
	std::vector<CRect> rects;
};

TEST (CDrawContext, aTestDoubleDerivesFromItAndKeepsTheBaseState)
{
	auto context = makeOwned<CountingContext> ();
	CDrawContext& base = *context;
	EXPECT_EQ (base.getFrameColor (), kWhiteCColor);
	base.setLineWidth (2.);
	// The two-point drawLine of the base reaches the LinePair override and stores one line.
	base.drawLine (CPoint (1, 2), CPoint (3, 4));
	{
		CDrawContext::Transform t (base, CGraphicsTransform ().translate (10, 230));
		base.drawRect (CRect (0, 0, 5, 5), kDrawFilledAndStroked);
	}
	// drawString has no override here; the test requires only that it adds neither lines nor
	// rects.
	base.drawString ("no text in a double", CRect (0, 0, 10, 10));
	EXPECT_EQ (base.getLineWidth (), 2.);
	ASSERT_EQ (context->lines.size (), 1u);
	EXPECT_EQ (context->lines[0].second, CPoint (3, 4));
	ASSERT_EQ (context->rects.size (), 1u);
	// Rect (0, 0, 5, 5) under translate (10, 230) is recorded as (10, 230, 15, 235).
	EXPECT_EQ (context->rects[0], CRect (10, 230, 15, 235));
	EXPECT_TRUE (base.getCurrentTransform ().isInvariant ());
}

} // namespace
} // namespace VSTGUI
