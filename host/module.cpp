/*
 * Finds a bundle's shared object, loads it with dlopen, resolves its three exports, then runs
 * ModuleEntry and takes the factory. When a step fails, load undoes the earlier steps in reverse
 * order. unload releases the factory, calls ModuleExit and closes the library, in that order, and
 * clears every pointer, so a second call only answers false.
 */
#include "host/module.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace ozu
{
namespace host
{

using namespace Steinberg;

namespace
{

std::string withoutTrailingSlashes (std::string path)
{
	// A lone "/" is kept, since the size must stay above 1.
	while (path.size () > 1 && path.back () == '/')
		path.pop_back ();
	return path;
}

bool isDirectory (const std::string& path)
{
	struct stat info
	{
	};
	return stat (path.c_str (), &info) == 0 && S_ISDIR (info.st_mode);
}

bool isRegularFile (const std::string& path)
{
	struct stat info
	{
	};
	return stat (path.c_str (), &info) == 0 && S_ISREG (info.st_mode);
}

template <typename Function> Function lookUp (void* library, const char* name)
{
	return reinterpret_cast<Function> (dlsym (library, name));
}

} // namespace

std::string Module::moduleName (const std::string& bundlePath)
{
	const std::string bundle = withoutTrailingSlashes (bundlePath);
	// With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
	// kept. "/a/Foo.vst3/" gives "Foo.vst3" here and "Foo" below.
	std::string name = bundle.substr (bundle.find_last_of ('/') + 1);
	const std::string suffix = ".vst3";
	// A name that is exactly ".vst3" is left as it is.
	if (name.size () > suffix.size () &&
	    name.compare (name.size () - suffix.size (), suffix.size (), suffix) == 0)
		name.resize (name.size () - suffix.size ());
	return name;
}

std::string Module::sharedObjectPath (const std::string& bundlePath)
{
	return withoutTrailingSlashes (bundlePath) + "/Contents/x86_64-linux/" +
	       moduleName (bundlePath) + ".so";
}

std::unique_ptr<Module> Module::load (const std::string& bundlePath, std::string& error)
{
	error.clear ();
	if (!isDirectory (bundlePath))
	{
		error = "not a VST 3 bundle (no such folder): " + bundlePath;
		return nullptr;
	}
	std::unique_ptr<Module> module (new Module);
	module->bundle = withoutTrailingSlashes (bundlePath);
	module->sharedObject = sharedObjectPath (bundlePath);
	if (!isRegularFile (module->sharedObject))
	{
		error = "bundle has no module for this platform: " + module->sharedObject + " is missing";
		return nullptr;
	}

	// RTLD_LOCAL keeps the module's symbols out of the global namespace, so modules exporting the
	// same names do not clash. RTLD_LAZY resolves functions on their first call.
	module->library = dlopen (module->sharedObject.c_str (), RTLD_LAZY | RTLD_LOCAL);
	if (!module->library)
	{
		const char* reason = dlerror ();
		error = "cannot load " + module->sharedObject + ": " + (reason ? reason : "unknown error");
		return nullptr;
	}

	module->entry = lookUp<EntryFunc> (module->library, "ModuleEntry");
	module->exit = lookUp<ExitFunc> (module->library, "ModuleExit");
	module->getFactory = lookUp<GetFactoryFunc> (module->library, "GetPluginFactory");
	const char* missing = !module->entry        ? "ModuleEntry"
	                      : !module->exit       ? "ModuleExit"
	                      : !module->getFactory ? "GetPluginFactory"
	                                            : nullptr;
	if (missing)
	{
		error = module->sharedObject + " does not export " + missing;
		dlclose (module->library);
		module->library = nullptr;
		return nullptr;
	}

	if (!module->entry (module->library))
	{
		error = "ModuleEntry of " + module->sharedObject + " failed";
		// ModuleEntry still counted the call; balance it before closing.
		module->exit ();
		dlclose (module->library);
		module->library = nullptr;
		return nullptr;
	}

	// owned takes over the reference that GetPluginFactory handed out, without adding one.
	module->pluginFactory = owned (module->getFactory ());
	if (!module->pluginFactory)
	{
		error = "GetPluginFactory of " + module->sharedObject + " returned no factory";
		module->unload ();
		return nullptr;
	}
	return module;
}

Module::~Module ()
{
	unload ();
}

bool Module::unload ()
{
	if (!library)
		return false;
	// The factory is released before ModuleExit, and the library is closed last, since the
	// factory's code lives in the library.
	pluginFactory = nullptr;
	const bool exited = exit ();
	dlclose (library);
	library = nullptr;
	getFactory = nullptr;
	entry = nullptr;
	exit = nullptr;
	return exited;
}

} // namespace host
} // namespace ozu
