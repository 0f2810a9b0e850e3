// Entry points a Linux VST 3 host calls right after dlopen and right before dlclose.
#include "public.sdk/source/main/moduleinit.h"

#include "pluginterfaces/base/fplatform.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <mutex>

void* moduleHandle = nullptr;

namespace
{
std::mutex entryMutex;
int entryCount = 0;
std::string modulePath;

std::string pathOfThisModule ()
{
	Dl_info info{};
	if (dladdr (reinterpret_cast<void*> (&pathOfThisModule), &info) && info.dli_fname)
		return info.dli_fname;
	return {};
}
} // namespace

const std::string& Steinberg::getPlatformModulePath ()
{
	return modulePath;
}

// The module's statics (timer registry, fonts, interface IDs, …) must outlive whatever a host still
// releases of the plug-in in its own static clean-up. The compiler hands their destructors to
// __cxa_atexit, which at exit would run them before the host's (the module was loaded after the
// host's statics were made). This module's own __cxa_atexit keeps them instead, and its
// finaliser runs them, last registered first, when dlclose unloads the module or when the loader
// finalises the libraries after every exit handler has run.
namespace
{
struct StaticDestructor
{
	void (*destroy) (void*);
	void* object;
	StaticDestructor* next;
};
std::mutex staticsMutex;
StaticDestructor* staticDestructors = nullptr;

using AtExit = int (*) (void (*) (void*), void*, void*);

// A program that links this file keeps the usual order.
bool inSharedObject ()
{
	static const bool shared = []
	{
		Dl_info info{};
		link_map* map = nullptr;
		return dladdr1 (reinterpret_cast<void*> (&inSharedObject), &info,
		                reinterpret_cast<void**> (&map), RTLD_DL_LINKMAP) &&
		       map && map->l_name && *map->l_name;
	}();
	return shared;
}

__attribute__ ((destructor)) void destroyStatics ()
{
	for (;;)
	{
		StaticDestructor* d;
		{
			std::lock_guard<std::mutex> lock (staticsMutex);
			d = staticDestructors;
			if (!d)
				return;
			staticDestructors = d->next;
		}
		d->destroy (d->object);
		std::free (d);
	}
}
} // namespace

extern "C" __attribute__ ((visibility ("hidden"))) int __cxa_atexit (void (*destroy) (void*),
                                                                     void* object, void* dso)
{
	if (!inSharedObject ())
	{
		static const auto next = reinterpret_cast<AtExit> (dlsym (RTLD_NEXT, "__cxa_atexit"));
		return next ? next (destroy, object, dso) : -1;
	}
	auto* d = static_cast<StaticDestructor*> (std::malloc (sizeof (StaticDestructor)));
	if (!d)
		return -1;
	std::lock_guard<std::mutex> lock (staticsMutex);
	*d = {destroy, object, staticDestructors};
	staticDestructors = d;
	return 0;
}

extern "C"
{

	SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle)
	{
		std::lock_guard<std::mutex> lock (entryMutex);
		if (++entryCount > 1)
			return true;
		moduleHandle = sharedLibraryHandle;
		modulePath = pathOfThisModule ();
		return InitModule ();
	}

	SMTG_EXPORT_SYMBOL bool ModuleExit (void)
	{
		std::lock_guard<std::mutex> lock (entryMutex);
		if (entryCount == 0)
			return false;
		if (--entryCount > 0)
			return true;
		bool result = DeinitModule ();
		moduleHandle = nullptr;
		return result;
	}

} // extern "C"
