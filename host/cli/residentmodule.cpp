#include "residentmodule.h"

#include <dlfcn.h>

namespace ozu::cli
{

bool keepResident (const host::Module& module)
{
	// RTLD_NOLOAD with RTLD_NODELETE marks the library that is already loaded; the extra
	// reference this takes is given back at once.
	void* handle = dlopen (module.libraryPath ().c_str (), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
	if (!handle)
		return false;
	dlclose (handle);
	return true;
}

} // namespace ozu::cli
