// The editor reached as a DAW reaches it: module loaded from its bundle, description read from
// the bundle's resources, view shown in the host's X11 window; and vorn-host snapshot on it.
#include "x11test.h"

#include "fixture/editorfixtureids.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/plugininstance.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace ozu::test
{
namespace
{

using namespace Steinberg;

class FixtureBundleTest : public X11Test
{
};

TEST_F (FixtureBundleTest, EditorOpensFromTheBundlesResourcesInTheHostsWindow)
{
	std::string error;
	auto module = host::Module::load (EDITOR_FIXTURE_BUNDLE, error);
	ASSERT_TRUE (module) << error;
	auto context = Steinberg::owned (new host::HostContext (loop));
	auto effect = host::PluginInstance::create (
	    module->factory (), kEditorFixtureProcessorUID.toTUID (), context, *loop, error);
	ASSERT_TRUE (effect) << error;
	{
		auto view = Steinberg::owned (effect->controller ()->createView (Vst::ViewType::kEditor));
		ASSERT_TRUE (view);
		auto window = host::EditorWindow::open (view, *loop, error);
		ASSERT_TRUE (window) << error;
		window->settle (200);
		const std::string path = std::string (::testing::TempDir ()) + "fixture_editor.png";
		ASSERT_TRUE (window->saveScreenshot (path, error)) << error;
		Png png = readPng (path);
		ASSERT_EQ (png.width, 300);
		ASSERT_EQ (png.height, 200);
		EXPECT_EQ (png.pixel (150, 150), kCustomViewBlue);
		EXPECT_EQ (png.pixel (230, 70), kSwitchOffRed);
		window->close ();
		EXPECT_EQ (loop->eventHandlerCount (), 0u);
	}
	effect.reset ();
	EXPECT_TRUE (module->unload ());
}

int runHost (const std::string& arguments, std::string& output)
{
	const std::string out = std::string (::testing::TempDir ()) + "vorn-host-snapshot.txt";
	// The module's pango and fontconfig caches outlive its unloading; a sanitizer build's leak
	// report of them would only hide the exit code that this test reads.
	const std::string command = std::string ("ASAN_OPTIONS=detect_leaks=0 '") + VORN_HOST_PATH +
	                            "' " + arguments + " >'" + out + "' 2>&1";
	const int status = std::system (command.c_str ());
	output.clear ();
	if (FILE* f = std::fopen (out.c_str (), "r"))
	{
		char buffer[512];
		size_t n;
		while ((n = std::fread (buffer, 1, sizeof (buffer), f)) > 0)
			output.append (buffer, n);
		std::fclose (f);
	}
	return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

TEST_F (FixtureBundleTest, SnapshotCommandSavesTheEditorAtTheGivenScale)
{
	const std::string path = std::string (::testing::TempDir ()) + "fixture_snapshot_2x.png";
	std::remove (path.c_str ());
	std::string output;
	ASSERT_EQ (runHost (std::string ("snapshot '") + EDITOR_FIXTURE_BUNDLE + "' --out '" + path +
	                        "' --scale 2",
	                    output),
	           0)
	    << output;
	Png png = readPng (path);
	ASSERT_EQ (png.width, 600);
	ASSERT_EQ (png.height, 400);
	EXPECT_EQ (png.pixel (300, 300), kCustomViewBlue);
	EXPECT_EQ (png.pixel (460, 140), kSwitchOffRed);
}

TEST_F (FixtureBundleTest, SnapshotCommandReportsAMissingBundle)
{
	std::string output;
	EXPECT_EQ (runHost ("snapshot /nonexistent/None.vst3 --out /tmp/none.png", output), 1);
	EXPECT_NE (output.find ("cannot load"), std::string::npos) << output;
}

} // namespace
} // namespace ozu::test
