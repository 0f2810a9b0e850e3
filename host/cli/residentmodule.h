// Keeps a loaded module's shared object mapped after the host unloads it.
#pragma once

#include "host/module.h"

namespace ozu::cli
{

// The module is still exited (ModuleExit) on unload, but dlclose no longer unmaps it or the
// libraries it pulled in. Some of those cannot be unloaded cleanly (pixman, for one, allocates
// its tables in a constructor and never frees them), and a command-line host exits right after
// anyway. Answers false when the library is not loaded.
bool keepResident (const host::Module& module);

} // namespace ozu::cli
