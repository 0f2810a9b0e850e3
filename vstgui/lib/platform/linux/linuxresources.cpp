/*
 * Finds the directory that holds the module's resources, either set explicitly or derived from the
 * path of the shared object containing this code. init records the module from its handle; without
 * a usable handle, dladdr on a function of this file finds the object instead. Both paths are kept
 * in function-local statics.
 */
#include "linuxresources.h"

#include "../../vstguiinit.h"
#include "../platformfactory.h"

#include <dlfcn.h>
#include <link.h>

namespace VSTGUI
{
namespace Linux
{

namespace
{
std::string& explicitPath ()
{
	static std::string path;
	return path;
}

std::string& modulePath ()
{
	static std::string path;
	return path;
}

std::string parentDirectory (const std::string& path)
{
	// Examples: "lib.so" gives ".", "/x.so" gives "/", and "/a/b.so" gives "/a".
	auto pos = path.find_last_of ('/');
	if (pos == std::string::npos)
		return ".";
	return pos == 0 ? "/" : path.substr (0, pos);
}

std::string pathOfOwnModule ()
{
	Dl_info info{};
	// dladdr on a function of this file names the shared object it was loaded from.
	if (dladdr (reinterpret_cast<void*> (&getDefaultResourcePath), &info) && info.dli_fname)
		return info.dli_fname;
	return {};
}
} // namespace

void setResourcePath (const std::string& path)
{
	explicitPath () = path;
}

void setModuleHandle (void* handle)
{
	// Cleared first, so a null or unusable handle falls back to dladdr.
	modulePath ().clear ();
	if (!handle)
		return;
	link_map* map = nullptr;
	if (dlinfo (handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name)
		modulePath () = map->l_name;
}

std::string getDefaultResourcePath ()
{
	std::string module = modulePath ().empty () ? pathOfOwnModule () : modulePath ();
	// A relative "Resources" is returned when no module path can be found.
	if (module.empty ())
		return "Resources";
	// <bundle>/Contents/<arch>/<name>.so → <bundle>/Contents/Resources
	return parentDirectory (parentDirectory (module)) + "/Resources";
}

} // namespace Linux

std::string getPlatformResourcePath ()
{
	const auto& path = Linux::explicitPath ();
	return path.empty () ? Linux::getDefaultResourcePath () : path;
}

void init (PlatformInstanceHandle instance)
{
	Linux::setModuleHandle (instance);
}

void exit () {}

} // namespace VSTGUI
