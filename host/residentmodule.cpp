#include "host/residentmodule.h"

#include <dlfcn.h>

#include <stdexcept>

namespace ozu
{
namespace host
{

bool keepResident (const Module& module)
{
	// RTLD_NOLOAD with RTLD_NODELETE marks the library that is already loaded; the extra
	// reference this takes is given back at once.
	void* handle = dlopen (module.libraryPath ().c_str (), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
	if (!handle)
		return false;
	dlclose (handle);
	return true;
}

std::unique_ptr<Module> loadResident (const std::string& bundle)
{
	std::string error;
	auto module = Module::load (bundle, error);
	if (!module)
		throw std::runtime_error ("cannot load '" + bundle + "': " + error);
	keepResident (*module);
	return module;
}

} // namespace host
} // namespace ozu
