// Where the module's resources live: <bundle>/Contents/Resources, found from the module's path.
#pragma once

#include <string>

namespace VSTGUI
{
namespace Linux
{

// Sets the resource directory explicitly (tests, tools); an empty path restores the default.
void setResourcePath (const std::string& path);
// Records the module from its dlopen handle (VSTGUI::init).
void setModuleHandle (void* handle);
// <dir of the shared object>/../Resources for the module the kit's code lives in.
std::string getDefaultResourcePath ();

} // namespace Linux
} // namespace VSTGUI
