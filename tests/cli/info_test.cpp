// vorn-host info and --help.
#include "clirun.h"

#include <rapidjson/document.h>

namespace
{

// Runs info with --json and checks the parsed JSON: the factory's vendor and flags, the two
// classes in order, the three buses, and a non-empty default text for every parameter.
TEST (InfoCommand, JsonListsFactoryClassesBusesAndParameters)
{
	clitest::ScratchFolder scratch;
	const auto r = scratch.run ({"info", VORN_BUNDLE_PATH, "--json"});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	rapidjson::Document doc;
	doc.Parse (r.out.c_str ());
	ASSERT_FALSE (doc.HasParseError ()) << r.out;

	EXPECT_STREQ (doc["factory"]["vendor"].GetString (), "tovrin");
	EXPECT_EQ (doc["factory"]["flags"].GetInt (), 16);
	ASSERT_EQ (doc["classes"].Size (), 2u);
	EXPECT_STREQ (doc["classes"][0]["name"].GetString (), "Vorn");
	EXPECT_STREQ (doc["classes"][1]["name"].GetString (), "VornController");

	// The expected order lists both inputs before the output, which is not the order in which
	// initialize adds them.
	const auto& buses = doc["effect"]["buses"];
	ASSERT_EQ (buses.Size (), 3u);
	EXPECT_STREQ (buses[0]["name"].GetString (), "Stereo In");
	EXPECT_STREQ (buses[1]["name"].GetString (), "Stereo Aux In");
	EXPECT_STREQ (buses[1]["type"].GetString (), "aux");
	// The aux input is added with a flags value of 0 rather than kDefaultActive, so it is reported
	// as inactive by default.
	EXPECT_FALSE (buses[1]["defaultActive"].GetBool ());
	EXPECT_STREQ (buses[2]["name"].GetString (), "Stereo Out");

	const auto& parameters = doc["effect"]["parameters"];
	ASSERT_TRUE (parameters.IsArray ());
	ASSERT_GT (parameters.Size (), 0u);
	// Each failing entry is reported with its parameter ID, so the parameter that lacks a default
	// text can be found.
	for (const auto& p : parameters.GetArray ())
		EXPECT_GT (p["defaultText"].GetStringLength (), 0u) << p["id"].GetUint ();
}

// The plain-text form is checked only for a few strings appearing anywhere in stdout.
TEST (InfoCommand, TextNamesTheClassesAndTheBuses)
{
	clitest::ScratchFolder scratch;
	const auto r = scratch.run ({"info", VORN_BUNDLE_PATH});
	ASSERT_EQ (r.exitCode, 0) << r.err;
	for (const char* text : {"tovrin", "VornController", "Stereo Aux In", "Parameters"})
		EXPECT_NE (r.out.find (text), std::string::npos) << text;
}

// A bundle path inside the scratch folder that was never created must make info fail with "cannot
// load" on stderr.
TEST (InfoCommand, BundleThatDoesNotLoadIsAnError)
{
	clitest::ScratchFolder scratch;
	const auto r = scratch.run ({"info", scratch.path ("Missing.vst3")});
	EXPECT_NE (r.exitCode, 0);
	EXPECT_NE (r.err.find ("cannot load"), std::string::npos) << r.err;
}

TEST (Help, EveryCommandExplainsItself)
{
	clitest::ScratchFolder scratch;
	const std::vector<std::vector<std::string>> commands{
	    {"--help"}, {"info", "--help"}, {"process", "--help"}};
	for (const auto& args : commands)
	{
		const auto r = scratch.run (args);
		EXPECT_EQ (r.exitCode, 0) << args.front ();
		EXPECT_NE (r.out.find ("Usage"), std::string::npos) << r.out;
	}
	// Besides "Usage", the process help must carry the phrase about padding with silence.
	const auto process = scratch.run ({"process", "--help"});
	EXPECT_NE (process.out.find ("padded with silence"), std::string::npos);
}

} // namespace
