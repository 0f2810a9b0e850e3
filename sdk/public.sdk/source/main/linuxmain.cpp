// Entry points a Linux VST 3 host calls right after dlopen and right before dlclose.
#include "public.sdk/source/main/moduleinit.h"

#include "pluginterfaces/base/fplatform.h"

#include <dlfcn.h>
#include <mutex>

void* moduleHandle = nullptr;

namespace {
std::mutex entryMutex;
int entryCount = 0;
std::string modulePath;

std::string pathOfThisModule ()
{
	Dl_info info {};
	if (dladdr (reinterpret_cast<void*> (&pathOfThisModule), &info) && info.dli_fname)
		return info.dli_fname;
	return {};
}
} // namespace

const std::string& Steinberg::getPlatformModulePath () { return modulePath; }

extern "C" {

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
