/*
 * Checks how the Linux platform picks its resource folder. By default it is the running
 * executable's path with two trailing path components removed, plus "/Resources". A path given to
 * setResourcePath overrides that until an empty string resets it. Calling init with the program's
 * own dlopen handle leaves the default unchanged.
 */
#include "vstgui/lib/platform/linux/linuxresources.h"
#include "vstgui/lib/platform/platformfactory.h"
#include "vstgui/lib/vstguiinit.h"
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace VSTGUI
{
namespace
{

std::string parentOf (const std::string& path)
{
	// If the path has no '/', find_last_of yields npos and substr returns the whole string
	// unchanged.
	return path.substr (0, path.find_last_of ('/'));
}

std::string ownExecutable ()
{
	char buffer[4096];
	// readlink adds no terminator, so the string is built from the returned length n. On failure n
	// is -1, which gives an empty string.
	auto n = ::readlink ("/proc/self/exe", buffer, sizeof (buffer) - 1);
	return n > 0 ? std::string (buffer, static_cast<size_t> (n)) : std::string ();
}

// In a bundle the code lives in <bundle>/Contents/<arch>/<name>.so: two levels up, "Resources".
TEST (LinuxResources, defaultIsTheResourcesFolderBesideTheModulesFolder)
{
	auto expected = parentOf (parentOf (ownExecutable ())) + "/Resources";
	EXPECT_EQ (Linux::getDefaultResourcePath (), expected);
	EXPECT_EQ (getPlatformResourcePath (), expected);
}

TEST (LinuxResources, explicitPathWinsUntilCleared)
{
	Linux::setResourcePath ("/somewhere/Resources");
	EXPECT_EQ (getPlatformResourcePath (), "/somewhere/Resources");
	Linux::setResourcePath ("");
	EXPECT_EQ (getPlatformResourcePath (), Linux::getDefaultResourcePath ());
}

TEST (LinuxResources, initWithTheProgramsOwnHandleKeepsTheDefault)
{
	auto before = Linux::getDefaultResourcePath ();
	void* self = ::dlopen (nullptr, RTLD_NOW);
	init (self);
	EXPECT_EQ (Linux::getDefaultResourcePath (), before);
	init (nullptr);
	::dlclose (self);
}

} // namespace
} // namespace VSTGUI
