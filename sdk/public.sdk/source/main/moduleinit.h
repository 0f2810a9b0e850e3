// Functions a module runs when it is entered for the first time and when it is left for good.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <functional>
#include <limits>
#include <string>

namespace Steinberg {

using PlatformModuleHandle = void*;
using ModuleInitFunction = std::function<void ()>;
using ModuleInitPriority = uint32;
static constexpr ModuleInitPriority DefaultModulePriority =
    std::numeric_limits<ModuleInitPriority>::max () / 2;

// Registers `func` to run at the first module entry, lower priorities first.
struct ModuleInitializer
{
	ModuleInitializer (ModuleInitFunction&& func, ModuleInitPriority prio = DefaultModulePriority);
};

// Registers `func` to run at the module exit that balances the first entry.
struct ModuleTerminator
{
	ModuleTerminator (ModuleInitFunction&& func, ModuleInitPriority prio = DefaultModulePriority);
};

// The handle the host loaded the module with, while the module is entered.
PlatformModuleHandle getPlatformModuleHandle ();

// Linux: the path of the module's own shared object, recorded at the first entry.
const std::string& getPlatformModulePath ();

} // namespace Steinberg

bool InitModule ();
bool DeinitModule ();
