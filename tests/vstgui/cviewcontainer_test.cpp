/*
 * Tests CViewContainer: how children follow a resize under each autosize flag, child order and
 * reference counts, and what is drawn where. The drawing checks cover background style, sibling
 * order, transparency, child opacity and scale. Each test builds its own container, renders or
 * resizes it, checks the result and forgets it.
 */
#include "pixels.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/lib/offscreenrender.h"
#include <gtest/gtest.h>

namespace VSTGUI
{
namespace
{

using Test::pixelAt;

struct AutosizeCase
{
	int32_t flags;
	CRect expected;
};

class CViewContainerAutosize : public ::testing::TestWithParam<AutosizeCase>
{
};

TEST_P (CViewContainerAutosize, childFollowsTheGrowthOnItsFlaggedSides)
{
	// The container grows by 100 in width (480 → 580) and 50 in height (390 → 440). A flagged side
	// moves by that amount: kAutosizeRight alone shifts the child right by 100, while Left|Right
	// stretches it.
	auto container = new CViewContainer (CRect (0, 0, 480, 390));
	auto child = new CView (CRect (10, 230, 470, 380));
	child->setAutosizeFlags (GetParam ().flags);
	container->addView (child);
	container->setViewSize (CRect (0, 0, 580, 440));
	EXPECT_EQ (child->getViewSize (), GetParam ().expected);
	// The mouseable area must follow the view size, not keep the old rectangle.
	EXPECT_EQ (child->getMouseableArea (), GetParam ().expected);
	container->forget ();
}

INSTANTIATE_TEST_SUITE_P (
    Flags, CViewContainerAutosize,
    ::testing::Values (AutosizeCase{kAutosizeNone, CRect (10, 230, 470, 380)},
                       AutosizeCase{kAutosizeAll, CRect (10, 230, 570, 430)},
                       AutosizeCase{kAutosizeRight, CRect (110, 230, 570, 380)},
                       AutosizeCase{kAutosizeLeft | kAutosizeRight, CRect (10, 230, 570, 380)},
                       AutosizeCase{kAutosizeBottom, CRect (10, 280, 470, 430)},
                       AutosizeCase{kAutosizeTop | kAutosizeBottom, CRect (10, 230, 470, 430)}));

TEST (CViewContainer, autosizingCanBeSwitchedOff)
{
	auto container = new CViewContainer (CRect (0, 0, 100, 100));
	auto child = new CView (CRect (0, 0, 50, 50));
	child->setAutosizeFlags (kAutosizeAll);
	container->addView (child);
	container->setAutosizingEnabled (false);
	container->setViewSize (CRect (0, 0, 200, 200));
	EXPECT_EQ (child->getViewSize (), CRect (0, 0, 50, 50));
	container->forget ();
}

TEST (CViewContainer, keepsChildrenInOrderAndReleasesThem)
{
	auto container = new CViewContainer (CRect (0, 0, 100, 100));
	auto a = new CView (CRect ());
	auto b = new CView (CRect ());
	auto c = new CView (CRect ());
	container->addView (a);
	container->addView (b);
	// Passing b as the second argument inserts c before b, which gives the order a, c, b.
	container->addView (c, b);
	ASSERT_EQ (container->getNbViews (), 3u);
	EXPECT_EQ (container->getView (0), a);
	EXPECT_EQ (container->getView (1), c);
	EXPECT_EQ (container->getView (2), b);
	// Adding a child that is already present fails.
	EXPECT_FALSE (container->addView (a));
	// The extra reference keeps b alive after removal, so its count can be read as 1 before the
	// final forget.
	b->remember ();
	EXPECT_TRUE (container->removeView (b));
	EXPECT_EQ (b->getNbReference (), 1);
	b->forget ();
	EXPECT_EQ (container->getView (5), nullptr);
	container->forget ();
}

// A view that fills its rectangle with one colour.
struct ColourView : CView
{
	ColourView (const CRect& r, CColor c) : CView (r), colour (c) {}
	void draw (CDrawContext* context) override
	{
		context->setFillColor (colour);
		context->drawRect (getViewSize (), kDrawFilled);
		// Clearing the dirty flag marks the view as drawn.
		setDirty (false);
	}
	CColor colour;
};

TEST (CViewContainer, drawsBackgroundThenChildrenInOrderInsideItsOrigin)
{
	auto root = new CViewContainer (CRect (0, 0, 40, 40));
	root->setBackgroundColor (kBlackCColor);
	auto inner = new CViewContainer (CRect (10, 10, 30, 30));
	inner->setBackgroundColor (kWhiteCColor);
	inner->setBackgroundColorDrawStyle (kDrawStroked);
	// Child coordinates are relative to the inner container. Red covers (12, 12) to (18, 18) in
	// root pixels, and blue covers (15, 15) to (22, 22).
	inner->addView (new ColourView (CRect (2, 2, 8, 8), kRedCColor));
	inner->addView (new ColourView (CRect (5, 5, 12, 12), kBlueCColor));
	root->addView (inner);

	auto bitmap = renderViewOffscreen (root, 1.);
	ASSERT_TRUE (bitmap);
	EXPECT_EQ (pixelAt (bitmap, 0, 0), kBlackCColor);
	// With kDrawStroked only the edge of inner is white. (10, 10) and (29, 20) lie on it, while
	// (11, 20) inside shows the black root.
	EXPECT_EQ (pixelAt (bitmap, 10, 10), kWhiteCColor); // stroked frame of inner
	EXPECT_EQ (pixelAt (bitmap, 29, 20), kWhiteCColor);
	EXPECT_EQ (pixelAt (bitmap, 11, 20), kBlackCColor); // inner is only stroked
	EXPECT_EQ (pixelAt (bitmap, 13, 13), kRedCColor);
	EXPECT_EQ (pixelAt (bitmap, 16, 16), kBlueCColor); // later sibling on top
	EXPECT_EQ (pixelAt (bitmap, 21, 21), kBlueCColor);
	root->forget ();
}

TEST (CViewContainer, transparentContainerDrawsNoBackground)
{
	auto root = new CViewContainer (CRect (0, 0, 10, 10));
	root->setBackgroundColor (kRedCColor);
	root->setTransparency (true);
	auto bitmap = renderViewOffscreen (root, 1.);
	EXPECT_EQ (pixelAt (bitmap, 5, 5).alpha, 0);
	root->forget ();
}

TEST (CViewContainer, childDrawsWithItsOpacity)
{
	auto root = new CViewContainer (CRect (0, 0, 10, 10));
	root->setBackgroundColor (kBlackCColor);
	auto child = new ColourView (CRect (0, 0, 10, 10), kWhiteCColor);
	child->setAlphaValue (0.5f);
	root->addView (child);
	auto c = pixelAt (renderViewOffscreen (root, 1.), 5, 5);
	// White at opacity 0.5 over black gives about 128 in each channel, and the result stays fully
	// opaque.
	EXPECT_NEAR (c.red, 128, 1);
	EXPECT_EQ (c.alpha, 255);
	root->forget ();
}

TEST (CViewContainer, rendersAtTwiceTheScale)
{
	auto root = new CViewContainer (CRect (0, 0, 10, 10));
	root->setBackgroundColor (kBlackCColor);
	root->addView (new ColourView (CRect (5, 5, 10, 10), kRedCColor));
	auto bitmap = renderViewOffscreen (root, 2.);
	// A 10-point view at scale 2 gives 20 pixels. The red child from 5 to 10 fills pixels 10 to
	// 19.
	ASSERT_EQ (bitmap->getPlatformBitmap ()->getPixelWidth (), 20u);
	EXPECT_EQ (pixelAt (bitmap, 9, 9), kBlackCColor);
	EXPECT_EQ (pixelAt (bitmap, 10, 10), kRedCColor);
	EXPECT_EQ (pixelAt (bitmap, 19, 19), kRedCColor);
	root->forget ();
}

} // namespace
} // namespace VSTGUI
