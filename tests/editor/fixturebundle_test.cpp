// The editor reached as a DAW reaches it: module loaded from its bundle, description read from
// the bundle's resources, view shown in the host's X11 window; and vorn-host snapshot on it.
#include "support/png.h"
#include "support/x11test.h"
#include "testeditorcolours.h"

#include "cli/clirun.h"
#include "fixture/editorfixtureids.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/plugininstance.h"

#include <string>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using clitest::kNoLeakReport;

// Base for these tests: X11Test provides the display and the run loop `loop`, and the scratch
// folder runs the command-line tool and holds what it writes.
class FixtureBundleTest : public X11Test
{
protected:
	clitest::ScratchFolder scratch;
};

TEST_F (FixtureBundleTest, EditorOpensFromTheBundlesResourcesInTheHostsWindow)
{
	std::string error;
	// The fixture module is loaded from its bundle path, and on failure `error` holds the reason,
	// which is streamed into the assertion message.
	auto module = host::Module::load (EDITOR_FIXTURE_BUNDLE, error);
	ASSERT_TRUE (module) << error;
	auto context = Steinberg::owned (new host::HostContext (loop));
	// The fixture's processor is instantiated by its class ID from the module's factory, with the
	// host context on the test loop; the instance also gives the controller used below.
	auto effect = host::PluginInstance::create (
	    module->factory (), kEditorFixtureProcessorUID.toTUID (), context, *loop, error);
	ASSERT_TRUE (effect) << error;
	{
		// The inner block ends the view's and window's lifetimes before the instance is reset and
		// the module unloaded, so unload runs with none of the module's objects still alive.
		auto view = Steinberg::owned (effect->controller ()->createView (Vst::ViewType::kEditor));
		ASSERT_TRUE (view);
		auto window = host::EditorWindow::open (view, *loop, error);
		ASSERT_TRUE (window) << error;
		// Runs the loop for 200 ms so the editor has drawn before the screenshot.
		window->settle (200);
		const std::string path = std::string (::testing::TempDir ()) + "fixture_editor.png";
		ASSERT_TRUE (window->saveScreenshot (path, error)) << error;
		Png png (path);
		// 300 x 200 is the editor's size at scale 1; (150, 150) lies in the custom view and (230,
		// 70) in the switch container, which shows its off template because no audio has run.
		ASSERT_EQ (png.width (), 300);
		ASSERT_EQ (png.height (), 200);
		EXPECT_EQ (png.pixel (150, 150), kCustomViewBlue);
		EXPECT_EQ (png.pixel (230, 70), kSwitchOffRed);
		window->close ();
		// Closing the window is expected to remove every event handler it added to the loop.
		EXPECT_EQ (loop->eventHandlerCount (), 0u);
	}
	effect.reset ();
	// Unload is expected to succeed once the instance is gone.
	EXPECT_TRUE (module->unload ());
}

TEST_F (FixtureBundleTest, SnapshotCommandSavesTheEditorAtTheGivenScale)
{
	const std::string path = scratch.path ("fixture_snapshot_2x.png");
	const auto r = scratch.run ({"snapshot", EDITOR_FIXTURE_BUNDLE, "--out", path, "--scale", "2"},
	                            kNoLeakReport);
	ASSERT_EQ (r.exitCode, 0) << r.out << r.err;
	Png png (path);
	// Scale 2 doubles both sides and every probe point: (150, 150) becomes (300, 300) and (230,
	// 70) becomes (460, 140).
	ASSERT_EQ (png.width (), 600);
	ASSERT_EQ (png.height (), 400);
	EXPECT_EQ (png.pixel (300, 300), kCustomViewBlue);
	EXPECT_EQ (png.pixel (460, 140), kSwitchOffRed);
}

TEST_F (FixtureBundleTest, SnapshotCommandEmbedsTheEditorAsEachKindOfHostDoes)
{
	for (auto how : host::EditorWindow::kEmbeddings)
	{
		// The name of each embedding is also the value the --embedding option takes.
		const std::string name = host::EditorWindow::nameOf (how);
		SCOPED_TRACE (name);
		const std::string path = scratch.path ("fixture_snapshot_" + name + ".png");
		const auto r = scratch.run (
		    {"snapshot", EDITOR_FIXTURE_BUNDLE, "--out", path, "--embedding", name}, kNoLeakReport);
		ASSERT_EQ (r.exitCode, 0) << r.out << r.err;
		Png png (path);
		ASSERT_EQ (png.width (), 300);
		EXPECT_EQ (png.pixel (150, 150), kCustomViewBlue);
	}
	// An unknown embedding name must fail, and the message lists the accepted names.
	const auto r = scratch.run ({"snapshot", EDITOR_FIXTURE_BUNDLE, "--out",
	                             scratch.path ("never.png"), "--embedding", "swallow"},
	                            kNoLeakReport);
	EXPECT_NE (r.exitCode, 0);
	EXPECT_NE (r.err.find ("'swallow' is none of xembed, xembed_info, reparent, none"),
	           std::string::npos)
	    << r.err;
}

TEST_F (FixtureBundleTest, SnapshotCommandReportsAMissingBundle)
{
	// A bundle path that does not exist must end with exit code 1 and a "cannot load" message.
	const auto r = scratch.run ({"snapshot", "/nonexistent/None.vst3", "--out", "/tmp/none.png"},
	                            kNoLeakReport);
	const std::string output = r.out + r.err;
	EXPECT_EQ (r.exitCode, 1);
	EXPECT_NE (output.find ("cannot load"), std::string::npos) << output;
}

} // namespace
} // namespace ozu::test
