// Tells the kit which module it runs in, so that it finds the module's resources.
#pragma once

#include "vstguibase.h"

namespace VSTGUI
{

using PlatformInstanceHandle = void*;

// handle: the dlopen handle of the module (may be null: the kit then finds its own module).
void init (PlatformInstanceHandle instance);
void exit ();

} // namespace VSTGUI
