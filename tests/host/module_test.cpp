// Loading bundles: the fixture module, the export table, entry/exit balance and the errors a
// bundle that does not load gives.
#include "support/scratchfolder.h"

#include "host/classinfo.h"
#include "host/module.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>

namespace ozu
{
namespace host
{
namespace
{

// Both paths come from build-time macros: FIXTURE_BUNDLE is a single bundle, and BROKEN_BUNDLES is
// a folder that holds the broken bundles, which are joined with "/" in the parameterised test.
const std::string kFixture = FIXTURE_BUNDLE;
const std::string kBroken = BROKEN_BUNDLES;

// Runs nm -D --defined-only through a shell pipe and keeps the last space-separated field of each
// output line, which is the symbol name. If popen fails, the set comes back empty and the export
// test fails on the comparison. A non-zero pclose status means nm itself failed.
std::set<std::string> definedDynamicSymbols (const std::string& library)
{
	std::set<std::string> names;
	std::string command = "nm -D --defined-only '" + library + "'";
	FILE* pipe = popen (command.c_str (), "r");
	if (!pipe)
		return names;
	char line[512];
	while (fgets (line, sizeof (line), pipe))
	{
		std::string text (line);
		// Trailing newlines and spaces are trimmed first, so find_last_of finds the space before
		// the name and not a trailing one. A line with no space gives npos, and npos + 1 wraps to
		// 0, so the whole line is kept.
		while (!text.empty () && (text.back () == '\n' || text.back () == ' '))
			text.pop_back ();
		names.insert (text.substr (text.find_last_of (' ') + 1));
	}
	EXPECT_EQ (pclose (pipe), 0) << command;
	return names;
}

// The shared object sits at Contents/x86_64-linux/<stem>.so, where the stem is the bundle name
// without .vst3. A trailing slash on the bundle path gives the same result.
TEST (Module, SharedObjectPathFollowsTheBundleName)
{
	EXPECT_EQ (Module::sharedObjectPath ("/a/b/Gain.vst3"),
	           "/a/b/Gain.vst3/Contents/x86_64-linux/Gain.so");
	EXPECT_EQ (Module::sharedObjectPath ("/a/b/Gain.vst3/"),
	           "/a/b/Gain.vst3/Contents/x86_64-linux/Gain.so");
}

// The fixture's factory lists exactly two classes, the audio module first and its controller
// second; both share cardinality, version and an empty per-class vendor.
TEST (Module, LoadsTheFixtureAndListsItsClasses)
{
	std::string error;
	auto module = Module::load (kFixture, error);
	ASSERT_TRUE (module) << error;
	EXPECT_TRUE (error.empty ());
	ASSERT_NE (module->factory (), nullptr);

	FactoryInfo info;
	ASSERT_TRUE (readFactoryInfo (module->factory (), info));
	EXPECT_EQ (info.vendor, "ozu fixtures");
	EXPECT_EQ (info.flags, Steinberg::PFactoryInfo::kUnicode);

	auto classes = listClasses (module->factory ());
	ASSERT_EQ (classes.size (), 2u);
	EXPECT_EQ (classes[0].name, "Fixture Gain");
	EXPECT_EQ (classes[0].category, "Audio Module Class");
	EXPECT_EQ (classes[0].subCategories, "Fx");
	EXPECT_EQ (classes[0].classFlags, 1u);
	EXPECT_EQ (classes[0].cidString (), "6A0F3C1152E84D0B9B7D2E401C5A7F01");
	EXPECT_EQ (classes[1].name, "Fixture Gain Controller");
	EXPECT_EQ (classes[1].category, "Component Controller Class");
	EXPECT_EQ (classes[1].subCategories, "");
	for (const auto& c : classes)
	{
		EXPECT_EQ (c.cardinality, Steinberg::PClassInfo::kManyInstances);
		EXPECT_EQ (c.version, "1.0.0");
		EXPECT_EQ (c.vendor, "");
	}
	// findClass searches by category and returns a pointer into the same vector, so it is compared
	// with &classes[1]. An unknown category gives nullptr.
	EXPECT_EQ (findClass (classes, "Component Controller Class"), &classes[1]);
	EXPECT_EQ (findClass (classes, "Nothing"), nullptr);
}

TEST (Module, ExportsExactlyTheThreeEntryPoints)
{
	// The symbols are read from the shared object inside the bundle, not from the bundle folder.
	auto names = definedDynamicSymbols (Module::sharedObjectPath (kFixture));
	EXPECT_EQ (names, (std::set<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

// Module::load has already called ModuleEntry once. The test's own entry and exit cancel out, so
// the first unload still has the loader's entry to balance and the second has none.
TEST (Module, EveryEntryIsBalancedByAnExit)
{
	std::string error;
	auto module = Module::load (kFixture, error);
	ASSERT_TRUE (module) << error;
	EXPECT_TRUE (module->moduleEntry () (module->handle ()));
	EXPECT_TRUE (module->moduleExit () ());
	EXPECT_TRUE (module->unload ());  // balances the loader's own entry
	EXPECT_FALSE (module->unload ()); // nothing left to unload
}

TEST (Module, ExitMoreOftenThanEntryAnswersFalse)
{
	std::string error;
	auto module = Module::load (kFixture, error);
	ASSERT_TRUE (module) << error;
	// After the factory is dropped, the first exit balances the loader's entry and the two extra
	// exits answer false. Because one new entry is then enough for unload to succeed, the surplus
	// exits did not push the count below zero.
	module->dropFactory ();
	EXPECT_TRUE (module->moduleExit () ());
	EXPECT_FALSE (module->moduleExit () ());
	EXPECT_FALSE (module->moduleExit () ());
	// The module can be entered again after a full exit.
	EXPECT_TRUE (module->moduleEntry () (module->handle ()));
	EXPECT_TRUE (module->unload ());
}

// A bundle that does not load names the reason and leaves its module balanced.
struct BrokenCase
{
	const char* bundle;
	const char* expected; // part of the error text
};

// Makes the test output show only the bundle name for each parameter.
void PrintTo (const BrokenCase& c, std::ostream* os)
{
	*os << c.bundle;
}

class BrokenBundle : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P (BrokenBundle, GivesAClearErrorAndBalancesEntries)
{
	const auto& c = GetParam ();
	const std::string bundle = kBroken + "/" + c.bundle;
	// Keep the library mapped to read its entry count after the loader has closed it.
	void* keep = dlopen (Module::sharedObjectPath (bundle).c_str (), RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE (keep, nullptr) << dlerror ();
	auto unbalanced = reinterpret_cast<int (*) ()> (dlsym (keep, "UnbalancedEntries"));
	ASSERT_NE (unbalanced, nullptr);

	std::string error;
	auto module = Module::load (bundle, error);
	EXPECT_FALSE (module);
	EXPECT_NE (error.find (c.expected), std::string::npos) << error;
	EXPECT_EQ (unbalanced (), 0);
	dlclose (keep);
}

// Each case pairs a broken bundle with a substring its error must contain. The name generator cuts
// at the first '.', so "NoEntry.vst3" becomes the test name "NoEntry".
INSTANTIATE_TEST_SUITE_P (
    Module, BrokenBundle,
    ::testing::Values (BrokenCase{"NoEntry.vst3", "does not export ModuleEntry"},
                       BrokenCase{"NoExit.vst3", "does not export ModuleExit"},
                       BrokenCase{"NoFactory.vst3", "does not export GetPluginFactory"},
                       BrokenCase{"EntryFails.vst3", "ModuleEntry of"},
                       BrokenCase{"NullFactory.vst3", "returned no factory"}),
    [] (const auto& info)
    {
	    const std::string bundle = info.param.bundle;
	    return bundle.substr (0, bundle.find ('.'));
    });

// Each test gets a fresh temporary folder. root is initialised from folder, which works because
// folder is declared first and so is constructed first.
class ScratchFolder : public ::testing::Test
{
protected:
	ozu::test::ScratchFolder folder;
	const std::string root = folder.path ();
};

TEST_F (ScratchFolder, MissingBundleFolder)
{
	std::string error;
	EXPECT_FALSE (Module::load (root + "/Nothing.vst3", error));
	EXPECT_NE (error.find ("no such folder"), std::string::npos) << error;
}

// The bundle folder exists but has no shared object. The error names the path it expected, built
// from the bundle's stem.
TEST_F (ScratchFolder, BundleWithoutLinuxModule)
{
	ASSERT_EQ (mkdir ((root + "/Empty.vst3").c_str (), 0700), 0);
	std::string error;
	EXPECT_FALSE (Module::load (root + "/Empty.vst3", error));
	EXPECT_NE (error.find ("Empty.vst3/Contents/x86_64-linux/Empty.so is missing"),
	           std::string::npos)
	    << error;
}

TEST_F (ScratchFolder, ModuleThatIsNoSharedObject)
{
	const std::string dir = root + "/Text.vst3/Contents/x86_64-linux";
	// mkdir -p creates the nested folders in one call. The .so file then holds plain text, so the
	// dynamic loader rejects it and the error says "cannot load".
	ASSERT_EQ (std::system (("mkdir -p '" + dir + "'").c_str ()), 0);
	std::ofstream (dir + "/Text.so") << "not a library";
	std::string error;
	EXPECT_FALSE (Module::load (root + "/Text.vst3", error));
	EXPECT_NE (error.find ("cannot load"), std::string::npos) << error;
}

} // namespace
} // namespace host
} // namespace ozu
