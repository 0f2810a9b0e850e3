// The editor-sized description with every view class and attribute the plug-in's editor uses,
// built in an open frame and rendered offscreen.
#include "pixels.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/platform/linux/linuxresources.h"
#include "vstgui/uidescription/iviewcreator.h"
#include "vstgui/uidescription/uidescription.h"
#include "vstgui/uidescription/uiviewfactory.h"
#include "vstgui/uidescription/uiviewswitchcontainer.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace VSTGUI
{
namespace
{

using Test::pixelAt;

// Stands in for a plug-in's own scope view: black with a grey frame and a white midline.
struct PlotStandIn : CView
{
	// This rectangle is replaced when built from the description: the tests expect the plot at
	// (10, 230) to (470, 380).
	PlotStandIn () : CView (CRect (45, 45, 445, 195)) {}
	void draw (CDrawContext* context) override
	{
		context->setLineWidth (1);
		context->setFillColor (kBlackCColor);
		context->setFrameColor (kGreyCColor);
		context->drawRect (getViewSize (), kDrawFilledAndStroked);
		// The translation lets the midline use view-local coordinates. With the description's
		// size, the line lies at y = 230 + 150 / 2 = 305, which the rendering test checks.
		CDrawContext::Transform t (
		    *context, CGraphicsTransform ().translate (getViewSize ().left, getViewSize ().top));
		context->setFrameColor (kWhiteCColor);
		context->drawLine (CPoint (1, getHeight () / 2.),
		                   CPoint (getWidth () - 1, getHeight () / 2.));
		setDirty (false);
	}
};

// The global instance below registers itself at start-up, so the description can name "Test Plot
// View". create ignores the attributes it is given.
struct PlotStandInCreator : ViewCreatorAdapter
{
	PlotStandInCreator () { UIViewFactory::registerViewCreator (*this); }
	IdStringPtr getViewName () const override { return "Test Plot View"; }
	IdStringPtr getBaseViewName () const override { return "CView"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new PlotStandIn;
	}
} gPlotStandInCreator;

// Small pictures in the spirit of the editor's bitmaps, written as PNG files.
void writeBitmap (const std::string& dir, const char* name, CPoint size,
                  const std::function<void (CDrawContext&)>& paint)
{
	// Scale 1 makes the bitmap pixels match the logical sizes used by the description.
	auto context = COffscreenContext::create (size, 1.);
	context->setDrawMode (kAntiAliasing);
	paint (*context);
	// A failed ASSERT here returns only from this helper; the caller keeps going.
	ASSERT_TRUE (saveBitmapToPNG (context->getBitmap (), dir + "/" + name));
}

// The rendering test compares these colours with pixels of the rendered editor.
const CColor kViolet (89, 75, 190), kPanel (38, 38, 38), kMainGreen (41, 114, 42),
    kOutGreen (50, 235, 117);

void writeEditorBitmaps (const std::string& dir)
{
	writeBitmap (dir, "qxlogo.png", CPoint (100, 81),
	             [] (CDrawContext& c)
	             {
		             c.setFillColor (CColor (160, 160, 160, 200));
		             c.drawEllipse (CRect (10, 5, 90, 76), kDrawFilled);
		             c.setFillColor (CColor (0, 0, 0, 0));
	             });
	// Produces the painter for "bg" (bypassed false) or "bgoff" (bypassed true). The bypassed
	// picture takes the main line down to y = 190 and across. It returns before drawing the two
	// circles, their marks and the output line.
	auto diagram = [] (bool bypassed)
	{
		return [bypassed] (CDrawContext& c)
		{
			c.setLineWidth (4);
			c.setFrameColor (kViolet);
			c.drawLines ({{CPoint (2, 0), CPoint (2, 80)}, {CPoint (2, 80), CPoint (36, 80)}});
			c.setFillColor (kPanel);
			c.drawRect (CRect (31, 36, 131, 156), kDrawFilled);
			c.drawRect (CRect (150, 36, 250, 156), kDrawFilled);
			c.setFillColor (kBlackCColor);
			c.drawRect (CRect (150, 0, 250, 34), kDrawFilled);
			c.setFrameColor (kGreyCColor);
			c.drawLine (CPoint (131, 96), CPoint (150, 96));
			if (bypassed)
			{
				c.setFrameColor (kMainGreen);
				c.drawLines (
				    {{CPoint (360, 0), CPoint (360, 190)}, {CPoint (360, 190), CPoint (470, 190)}});
				return;
			}
			c.drawLine (CPoint (250, 96), CPoint (340, 96));
			c.setFrameColor (kMainGreen);
			// The main line stops at y = 76 here, but runs to 190 in the bypassed picture. The
			// switched rendering tells them apart at y = 150.
			c.drawLine (CPoint (360, 0), CPoint (360, 76));
			c.setFillColor (kPanel);
			c.drawEllipse (CRect (340, 76, 380, 116), kDrawFilled);
			c.setFrameColor (kGreyCColor);
			c.drawLine (CPoint (360, 116), CPoint (360, 150));
			c.drawEllipse (CRect (340, 150, 380, 190), kDrawFilled);
			c.setFrameColor (kWhiteCColor);
			c.setLineWidth (3);
			c.drawLines ({{CPoint (352, 88), CPoint (368, 104)},
			              {CPoint (368, 88), CPoint (352, 104)},
			              {CPoint (350, 170), CPoint (370, 170)},
			              {CPoint (360, 160), CPoint (360, 180)}});
			c.setLineWidth (4);
			c.setFrameColor (kOutGreen);
			c.drawLine (CPoint (380, 170), CPoint (470, 170));
		};
	};
	writeBitmap (dir, "bg.png", CPoint (470, 215), diagram (false));
	writeBitmap (dir, "bgoff.png", CPoint (470, 215), diagram (true));
	writeBitmap (
	    dir, "merge.png", CPoint (280, 110),
	    [] (CDrawContext& c)
	    {
		    c.setLineWidth (4);
		    c.setFrameColor (kViolet);
		    c.drawLines ({{CPoint (2, 0), CPoint (2, 100)}, {CPoint (2, 100), CPoint (280, 100)}});
	    });
}

struct FullDescription : ::testing::Test
{
	// Each test runs in a process of its own, in parallel: every process writes its own files.
	static void SetUpTestSuite ()
	{
		// mkdtemp replaces the X's in place, giving each test process its own directory.
		char pattern[] = "/tmp/vstgui-resources-XXXXXX";
		ASSERT_TRUE (::mkdtemp (pattern));
		resourceDir = pattern;
		writeEditorBitmaps (resourceDir);
		// Pointing the resource path at this directory lets the description load "bg" and the
		// other bitmaps by name.
		Linux::setResourcePath (resourceDir);
	}
	static void TearDownTestSuite ()
	{
		Linux::setResourcePath ("");
		// Removes exactly the four files writeEditorBitmaps wrote, so rmdir can then remove the
		// empty directory.
		for (auto name : {"qxlogo.png", "bg.png", "bgoff.png", "merge.png"})
			std::remove ((resourceDir + "/" + name).c_str ());
		::rmdir (resourceDir.c_str ());
	}
	static inline std::string resourceDir;

	FullDescription ()
	{
		// VSTGUI_TEST_DATA_DIR must name the directory holding full.uidesc.
		description =
		    makeOwned<UIDescription> (CResourceDescription (VSTGUI_TEST_DATA_DIR "/full.uidesc"));
		parsed = description->parse ();
		frame = new CFrame (CRect (0, 0, 480, 390), nullptr);
		// A missing template leaves editor null. It is then not added, and the tests that need it
		// stop at their assertions.
		editor = description->createView ("view", nullptr);
		if (editor)
			frame->addView (editor);
		frame->open (nullptr);
	}
	~FullDescription () override { frame->close (); }

	template <class T> T* find (CViewContainer* container, uint32_t index) const
	{
		// Yields null for a null container, an index past the end, or a view of another class, so
		// callers can chain lookups and assert once.
		return container ? dynamic_cast<T*> (container->getView (index)) : nullptr;
	}
	// The diagram is the editor's first child, and the switches, the Gain container and the filter
	// menu are found inside it.
	CViewContainer* diagram () const { return find<CViewContainer> (root (), 0); }
	CViewContainer* root () const { return editor ? editor->asViewContainer () : nullptr; }
	UIViewSwitchContainer* switchAt (uint32_t index) const
	{
		return find<UIViewSwitchContainer> (diagram (), index);
	}
	void toggle (CCheckBox* box)
	{
		// Flips around 0.5, then calls valueChanged so everything listening to the box reacts as
		// after a click.
		box->setValue (box->getValue () > 0.5f ? 0.f : 1.f);
		box->valueChanged ();
	}
	void finishFades ()
	{
		// Waits 130 ms and then runs one idle pass of the frame. The checks that follow expect the
		// switched templates to be in place by then.
		std::this_thread::sleep_for (std::chrono::milliseconds (130));
		frame->idle ();
	}

	SharedPointer<UIDescription> description;
	bool parsed{false};
	CFrame* frame{nullptr};
	CView* editor{nullptr};
};

TEST_F (FullDescription, buildsWithoutWarnings)
{
	// The parse error is printed only if parsing failed.
	ASSERT_TRUE (parsed) << description->getParseError ();
	ASSERT_TRUE (editor);
	for (const auto& warning : description->getWarnings ())
		ADD_FAILURE () << warning;
	EXPECT_EQ (editor->getViewSize (), CRect (0, 0, 480, 390));
	ASSERT_EQ (root ()->getNbViews (), 8u);
	ASSERT_EQ (diagram ()->getNbViews (), 5u);
	EXPECT_EQ (diagram ()->getViewSize (), CRect (5, 0, 475, 215));
}

TEST_F (FullDescription, viewsHaveTheirClassesPlacesAndValues)
{
	auto gain = find<CViewContainer> (diagram (), 2);
	ASSERT_TRUE (gain);
	// The Gain container is not marked transparent, yet it has a transparent background colour.
	EXPECT_TRUE (gain->getTransparency () == false);
	EXPECT_EQ (gain->getBackgroundColor (), kTransparentCColor);
	auto gainKnob = find<CKnob> (gain, 1);
	ASSERT_TRUE (gainKnob);
	EXPECT_EQ (gainKnob->getTag (), 106);
	EXPECT_EQ (gainKnob->getViewSize (), CRect (10, 20, 80, 90));
	EXPECT_EQ (gainKnob->getCoronaInset (), 8.);
	EXPECT_EQ (gainKnob->getHandleLineWidth (), 3.);
	EXPECT_EQ (gainKnob->getDrawStyle (), CKnob::kCoronaDrawing | CKnob::kCoronaOutline);
	// 3π/4 and 3π/2 are 135° and 270°, the start and sweep the knob drag tests rely on.
	EXPECT_FLOAT_EQ (gainKnob->getStartAngle (), static_cast<float> (3. * M_PI / 4.));
	EXPECT_FLOAT_EQ (gainKnob->getRangeAngle (), static_cast<float> (3. * M_PI / 2.));

	auto menu = find<COptionMenu> (diagram (), 3);
	ASSERT_TRUE (menu);
	EXPECT_EQ (menu->getTag (), 107);
	EXPECT_EQ (menu->getNbEntries (), 0);
	EXPECT_EQ (menu->getHoriAlign (), kLeftText);
	EXPECT_EQ (menu->getTextInset (), CPoint (7, 0));
	EXPECT_TRUE (menu->getStyle () & COptionMenu::kCheckStyle);

	auto title = find<CTextLabel> (root (), 1);
	ASSERT_TRUE (title);
	EXPECT_EQ (title->getText (), "simple demo plugin");
	EXPECT_EQ (title->getFont (), kNormalFontVeryBig);

	auto logo = find<CControl> (root (), 2);
	ASSERT_TRUE (logo);
	EXPECT_TRUE (logo->getTransparency ());
	EXPECT_TRUE (logo->getBackground ());
	EXPECT_EQ (logo->getDefaultValue (), 0.5f);

	auto sync = find<CCheckBox> (root (), 5);
	ASSERT_TRUE (sync);
	EXPECT_EQ (sync->getTitle (), "Sync");
	EXPECT_EQ (sync->getValue (), 1.f);
	EXPECT_EQ (sync->getCheckMarkColor (), kRedCColor);

	auto plot = find<PlotStandIn> (root (), 7);
	ASSERT_TRUE (plot);
	EXPECT_EQ (plot->getViewSize (), CRect (10, 230, 470, 380));
	EXPECT_EQ (plot->getAutosizeFlags (), kAutosizeAll);
}

TEST_F (FullDescription, switchesShowTheTemplatesOfTheirControls)
{
	auto merge = switchAt (0), bypass = switchAt (1), filter = switchAt (4);
	ASSERT_TRUE (merge && bypass && filter);
	// MergeAux 0 → "mergeOff" (no bitmap); Bypass 0 → "bypassOn" (bitmap "bg").
	EXPECT_EQ (merge->getCurrentViewIndex (), 0);
	EXPECT_EQ (merge->getView (0)->getBackground (), nullptr);
	EXPECT_EQ (bypass->getView (0)->getBackground (), description->getBitmap ("bg"));
	// No menu entries: the filter switch shows its first template, "filter1".
	auto filter1 = filter->getView (0)->asViewContainer ();
	ASSERT_TRUE (filter1);
	auto releaseKnob = find<CKnob> (filter1, 1);
	ASSERT_TRUE (releaseKnob);
	EXPECT_EQ (releaseKnob->getTag (), 103);
	// This value comes from the description.
	EXPECT_FLOAT_EQ (releaseKnob->getValue (), 0.564388f);

	toggle (find<CCheckBox> (root (), 3)); // Merge AUX
	toggle (find<CCheckBox> (root (), 4)); // Bypass
	finishFades ();
	EXPECT_EQ (merge->getView (0)->getBackground (), description->getBitmap ("merge"));
	EXPECT_EQ (bypass->getView (0)->getBackground (), description->getBitmap ("bgoff"));
	EXPECT_TRUE (description->getWarnings ().empty ());
}

TEST_F (FullDescription, resizingGrowsOnlyThePlot)
{
	// The frame grows by 100 by 50. The plot, with kAutosizeAll, stretches to (570, 430), while
	// the diagram and the title keep their places.
	frame->setSize (580, 440);
	EXPECT_EQ (editor->getViewSize (), CRect (0, 0, 580, 440));
	EXPECT_EQ (find<CView> (root (), 7)->getViewSize (), CRect (10, 230, 570, 430));
	EXPECT_EQ (diagram ()->getViewSize (), CRect (5, 0, 475, 215));
	EXPECT_EQ (find<CView> (root (), 1)->getViewSize (), CRect (300, 0, 480, 30));
}

TEST_F (FullDescription, rendersAtOneAndTwoTimesScale)
{
	ASSERT_TRUE (editor);
	for (double scale : {1., 2.})
	{
		auto bitmap = renderViewOffscreen (frame, scale);
		ASSERT_TRUE (bitmap);
		VSTGUI::Test::saveRendering (bitmap, scale == 1. ? "full_1x.png" : "full_2x.png");
		// Takes logical coordinates and scales them, so the same checks work at 1× and 2×.
		auto at = [&] (CCoord x, CCoord y)
		{ return pixelAt (bitmap, uint32_t (x * scale), uint32_t (y * scale)); };
		EXPECT_EQ (at (2, 385), kBlackCColor);        // editor background
		EXPECT_EQ (at (10, 230), kGreyCColor);        // plot frame
		EXPECT_EQ (at (100, 305), kWhiteCColor);      // plot midline
		// The diagram is offset by 5 in x, so panel (31, 36) of "bg" appears at (36, 36). The
		// check point sits 5 pixels inside it.
		EXPECT_EQ (at (5 + 31 + 5, 36 + 5), kPanel);  // "bg" panel behind Gain
		EXPECT_EQ (at (5 + 360 + 1, 40), kMainGreen); // main input line of "bg"
		EXPECT_EQ (at (5 + 420, 170), kOutGreen);     // output line of "bg"
		auto sync = find<CCheckBox> (root (), 5)->getBoxRect ();
		auto mark = at (sync.getCenter ().x, sync.getCenter ().y); // Sync is checked
		// Channel bounds instead of exact red, since the check mark is antialiased.
		EXPECT_TRUE (mark.red > 240 && mark.green < 20 && mark.blue < 20) << mark;
	}
	toggle (find<CCheckBox> (root (), 3));
	toggle (find<CCheckBox> (root (), 4));
	auto filterMenu = find<COptionMenu> (diagram (), 3);
	// The description gives the menu no entries. Adding two and choosing index 1 lets the filter
	// switch change template.
	filterMenu->addEntry ("Naive filter");
	filterMenu->addEntry ("10Hz LPF");
	filterMenu->setValue (1.f);
	filterMenu->valueChanged ();
	finishFades ();
	auto switched = renderViewOffscreen (frame, 1.);
	VSTGUI::Test::saveRendering (switched, "full_switched.png");
	// x = 366 is the bitmap's x = 361, inside the 4-pixel line at 360. At y = 150 only the "bgoff"
	// picture has the main line there.
	EXPECT_EQ (pixelAt (switched, 5 + 360 + 1, 150), kMainGreen); // "bgoff": main line goes down
	EXPECT_EQ (pixelAt (switched, 5 + 2 + 1, 150), kViolet);      // "merge" shows under "bgoff"
	EXPECT_TRUE (description->getWarnings ().empty ());
}

} // namespace
} // namespace VSTGUI
