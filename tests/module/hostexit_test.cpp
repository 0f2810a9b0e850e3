// A host may end while the module is loaded and its editor open: exit () from its event loop or a
// return from main, with the plug-in released in the host's static clean-up (made before the
// module was loaded, it runs after the module's would in C++'s usual order), or never released.
// The module must not crash, hang or leak, and the host's own status stands. Each way is one run
// of exiting-host.
#include "support/scratchfolder.h"
#include "support/x11test.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct Ending
{
	const char* name;
	const char* mode; // exiting-host's argument
};

const Ending kEndings[] = {
    {"ExitInTheLoopReleasingInStaticCleanUp", "exit-in-loop"},
    {"ReturnFromMainReleasingInStaticCleanUp", "return-from-main"},
    {"ExitInTheLoopNeverReleasing", "exit-keeping-all"},
    {"EverythingClosedAndUnloaded", "close-all"},
};

class HostExit : public ozu::test::X11Test, public ::testing::WithParamInterface<Ending>
{
};

TEST_P (HostExit, EndsWithTheHostsStatusAndNoFaultReport)
{
	ozu::test::ScratchFolder folder;
	// A hang is ended after a minute, with timeout's status.
	const auto result = folder.run (EXITING_HOST_PATH, {GetParam ().mode}, "timeout -k 5 60 ");
	EXPECT_EQ (result.exitCode, EXITING_HOST_STATUS) << result.err;
	for (const char* report : {"Sanitizer", "runtime error", "pure virtual"})
		EXPECT_EQ (result.err.find (report), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P (Endings, HostExit, ::testing::ValuesIn (kEndings),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
