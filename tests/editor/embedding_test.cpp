// Vorn's editor in a host window, taken in by each of the ways Linux hosts embed an editor's
// window: it opens, draws its live scope, follows the host's resizing within its limits, closes
// with its view-open notice and opens again.
#include "livescopetest.h"

#include "vornids.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using Embedding = host::EditorWindow::Embedding;

// The view's window as the X server reports it: whether it is mapped and viewable, and its size.
struct ChildWindow
{
	bool viewable;
	int width;
	int height;
	bool operator== (const ChildWindow& o) const
	{
		return viewable == o.viewable && width == o.width && height == o.height;
	}
};

// Printing a ChildWindow makes failed comparisons readable.
std::ostream& operator<< (std::ostream& out, const ChildWindow& w)
{
	return out << (w.viewable ? "viewable " : "not viewable ") << w.width << "x" << w.height;
}

// What the X server says of the view's window.
ChildWindow describe (const host::EditorWindow& window)
{
	xcb_connection_t* c = window.connection ();
	const xcb_window_t child = window.embeddedWindow ();
	// A request that fails leaves its part at not viewable, 0x0.
	ChildWindow result{false, 0, 0};
	if (auto* attributes =
	        xcb_get_window_attributes_reply (c, xcb_get_window_attributes (c, child), nullptr))
	{
		result.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
		// xcb replies belong to the caller, who must release them with free.
		free (attributes);
	}
	if (auto* geometry = xcb_get_geometry_reply (c, xcb_get_geometry (c, child), nullptr))
	{
		result.width = geometry->width;
		result.height = geometry->height;
		free (geometry);
	}
	return result;
}

// The LiveScopeTest fixture with an embedding as its parameter, so each test runs once for every
// way a host embeds.
class EmbeddedEditorTest : public LiveScopeTest, public ::testing::WithParamInterface<Embedding>
{
protected:
	// A host that refuses the editor's window fails the test.
	void openEditor ()
	{
		view = Steinberg::owned (controller->createView (ViewType::kEditor));
		ASSERT_TRUE (view);
		std::string error;
		// Like ControllerEditorTest's openWindow, but with the parameter's embedding and without
		// content scaling.
		window = host::EditorWindow::open (view, *loop, error, GetParam ());
		ASSERT_TRUE (window) << error;
	}
	// The binary attribute of each view-open message sent to the processor, in the order sent.
	std::vector<std::vector<uint8_t>> viewOpenNotices () const
	{
		return toProcessor->seen->binaries (kViewOpenMsgId, kViewOpenStateAttrId);
	}
	Png screenshot (const std::string& name) const
	{
		// The embedding's name is part of the file name, so the cases do not overwrite each
		// other's screenshots.
		const std::string path = ::testing::TempDir () + "vorn_embedded_" +
		                         host::EditorWindow::nameOf (GetParam ()) + "_" + name + ".png";
		std::string error;
		EXPECT_TRUE (window->saveScreenshot (path, error)) << error;
		return Png (path);
	}
};

TEST_P (EmbeddedEditorTest, OpensDrawsResizesClosesAndOpensAgain)
{
	// These counts are taken before the first opening; after each close the loop must be back at
	// them, so the editor leaves no timers or event handlers behind.
	const size_t timersBefore = loop->timerCount ();
	const size_t handlersBefore = loop->eventHandlerCount ();
	std::vector<std::vector<uint8_t>> notices;
	for (int opening = 1; opening <= 2; ++opening)
	{
		SCOPED_TRACE ("opening " + std::to_string (opening));
		openEditor ();
		if (HasFatalFailure ())
			return;
		// Each opening adds a notice holding 1 and each close one holding 0, so after the second
		// opening the list is {1}, {0}, {1}.
		notices.push_back ({1});
		EXPECT_EQ (viewOpenNotices (), notices);
		window->settle (100);
		// The editor's window opens viewable at 480x390.
		EXPECT_EQ (describe (*window), (ChildWindow{true, 480, 390}));

		// One second of audio is processed so that the scope has a sweep to draw.
		processSecondOnAudioThread ();
		const Png opened = screenshot ("opened");
		ASSERT_TRUE (opened.loaded ());
		EXPECT_EQ (opened.width (), 480);
		EXPECT_EQ (opened.pixel (10, 300), 0x7F7F7Fu);  // scope frame, left edge
		EXPECT_EQ (opened.pixel (469, 240), 0x7F7F7Fu); // scope frame, right edge
		EXPECT_EQ (opened.pixel (45, 100), 0x262626u);  // panel behind Gain
		EXPECT_GT (scopeTracePixels (opened), 1000);    // the sweep

		// The host's resize request is answered with a rect, and the rect is checked before the
		// window settles.
		const ViewRect large = window->resizeByUser (800, 600);
		EXPECT_EQ (large.getWidth (), 800);
		EXPECT_EQ (large.getHeight (), 600);
		window->settle (100);
		EXPECT_EQ (describe (*window), (ChildWindow{true, 800, 600}));
		const Png enlarged = screenshot ("enlarged");
		ASSERT_TRUE (enlarged.loaded ());
		EXPECT_EQ (enlarged.width (), 800);
		EXPECT_EQ (enlarged.pixel (789, 240), 0x7F7F7Fu); // the scope grew with the window
		EXPECT_EQ (enlarged.pixel (10, 589), 0x7F7F7Fu);
		EXPECT_EQ (enlarged.pixel (45, 100), 0x262626u); // the rest stayed

		const ViewRect small = window->resizeByUser (300, 200);
		// 300x200 is below the editor's limit, so the size is held at 480x390.
		EXPECT_EQ (small.getWidth (), 480);
		EXPECT_EQ (small.getHeight (), 390);
		window->settle (100);
		EXPECT_EQ (describe (*window), (ChildWindow{true, 480, 390}));
		ViewRect huge{0, 0, 20000, 20000};
		// checkSizeConstraint trims 20000 to 9999 in each direction and still returns kResultTrue.
		EXPECT_EQ (view->checkSizeConstraint (&huge), kResultTrue);
		EXPECT_EQ (huge.getWidth (), 9999);
		EXPECT_EQ (huge.getHeight (), 9999);

		window->detachView ();
		notices.push_back ({0});
		EXPECT_EQ (viewOpenNotices (), notices);
		// After detachView no child window is left in the host window.
		EXPECT_TRUE (window->childWindows ().empty ());
		EXPECT_EQ (loop->timerCount (), timersBefore);
		EXPECT_EQ (loop->eventHandlerCount (), handlersBefore);
		window.reset ();
		// Both are dropped before the next opening, so a new view and window are made for it.
		view = nullptr;
	}
}

// One instance for each entry of kEmbeddings, each named by nameOf.
INSTANTIATE_TEST_SUITE_P (Hosts, EmbeddedEditorTest,
                          ::testing::ValuesIn (host::EditorWindow::kEmbeddings),
                          [] (const ::testing::TestParamInfo<Embedding>& info)
                          { return std::string (host::EditorWindow::nameOf (info.param)); });

} // namespace
} // namespace ozu::test
