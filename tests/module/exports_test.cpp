// What the module's shared object exports: the three entry points and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{

// Names of the defined dynamic symbols, as `nm -D --defined-only` lists them.
std::set<std::string> definedDynamicSymbols (const std::string& library)
{
	std::set<std::string> names;
	const std::string command = "nm -D --defined-only '" + library + "'";
	FILE* pipe = popen (command.c_str (), "r");
	if (!pipe)
		return names;
	char line[4096];
	while (std::fgets (line, sizeof (line), pipe))
	{
		std::string text (line);
		while (!text.empty () && (text.back () == '\n' || text.back () == '\r'))
			text.pop_back ();
		const size_t lastSpace = text.find_last_of (' ');
		names.insert (lastSpace == std::string::npos ? text : text.substr (lastSpace + 1));
	}
	EXPECT_EQ (pclose (pipe), 0) << command;
	return names;
}

TEST (ModuleExports, ExactlyGetPluginFactoryModuleEntryAndModuleExit)
{
	const std::set<std::string> expected{"GetPluginFactory", "ModuleEntry", "ModuleExit"};
	EXPECT_EQ (definedDynamicSymbols (VORN_LIBRARY_PATH), expected);
}

TEST (ModuleExports, TheSharedObjectSitsWhereHostsLookForIt)
{
	EXPECT_EQ (std::string (VORN_LIBRARY_PATH),
	           std::string (VORN_BUNDLE_PATH) + "/Contents/x86_64-linux/Vorn.so");
}

} // namespace
