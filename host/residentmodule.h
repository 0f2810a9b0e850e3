// Keeps a loaded module's shared object mapped after the host unloads it.
#pragma once

#include "host/module.h"

#include <memory>
#include <string>

namespace ozu
{
namespace host
{

// The module is still exited (ModuleExit) on unload, but dlclose no longer unmaps it or the
// libraries it pulled in. Some of those cannot be unloaded cleanly (pixman, for one, allocates
// its tables in a constructor and never frees them), and a command-line host exits right after
// anyway. Answers false when the library is not loaded.
bool keepResident (const Module& module);

// Loads the bundle and keeps it resident; throws std::runtime_error ("cannot load '…': why").
std::unique_ptr<Module> loadResident (const std::string& bundle);

} // namespace host
} // namespace ozu
