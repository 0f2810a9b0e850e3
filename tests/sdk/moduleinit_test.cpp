// Module entry and exit: initialisers at the first entry, terminators at the exit that balances
// it, and more exits than entries refused.
#include "public.sdk/source/main/moduleinit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" bool ModuleEntry (void*);
extern "C" bool ModuleExit ();

namespace Steinberg
{
namespace
{

std::vector<std::string>& calls ()
{
	static std::vector<std::string> list;
	return list;
}

// Registered out of priority order on purpose.
ModuleInitializer lateInit ([] { calls ().push_back ("init late"); }, DefaultModulePriority + 1);
ModuleInitializer defaultInit ([] { calls ().push_back ("init default"); });
ModuleInitializer earlyInit ([] { calls ().push_back ("init early"); }, 0);
ModuleTerminator lateExit ([] { calls ().push_back ("exit late"); }, DefaultModulePriority + 1);
ModuleTerminator earlyExit ([] { calls ().push_back ("exit early"); }, 0);

TEST (ModuleEntry, FirstEntryRunsTheInitialisersInPriorityOrder)
{
	calls ().clear ();
	int handle = 0;
	ASSERT_TRUE (ModuleEntry (&handle));
	EXPECT_EQ (calls (), (std::vector<std::string>{"init early", "init default", "init late"}));
	EXPECT_EQ (getPlatformModuleHandle (), &handle);
	const std::string& path = getPlatformModulePath ();
	EXPECT_NE (path.find ("sdk_standins_test"), std::string::npos) << path;

	// Later entries only count.
	EXPECT_TRUE (ModuleEntry (&handle));
	EXPECT_EQ (calls ().size (), 3u);

	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (calls ().size (), 3u);
	EXPECT_EQ (getPlatformModuleHandle (), &handle);

	// The exit that balances the first entry runs the terminators.
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (calls (), (std::vector<std::string>{"init early", "init default", "init late",
	                                               "exit early", "exit late"}));
	EXPECT_EQ (getPlatformModuleHandle (), nullptr);
}

TEST (ModuleEntry, MoreExitsThanEntriesAnswerFalse)
{
	calls ().clear ();
	EXPECT_FALSE (ModuleExit ());
	EXPECT_TRUE (calls ().empty ());

	int handle = 0;
	ASSERT_TRUE (ModuleEntry (&handle));
	EXPECT_TRUE (ModuleExit ());
	EXPECT_FALSE (ModuleExit ());
	EXPECT_FALSE (ModuleExit ());
	// The refused exits ran nothing: init ×3, exit ×2 from the balanced pair only.
	EXPECT_EQ (calls ().size (), 5u);

	// And the module can be entered again afterwards, initialising again.
	ASSERT_TRUE (ModuleEntry (&handle));
	EXPECT_EQ (calls ().size (), 8u);
	EXPECT_TRUE (ModuleExit ());
}

} // namespace
} // namespace Steinberg
