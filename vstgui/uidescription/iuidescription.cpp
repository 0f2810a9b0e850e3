/*
 * Defines the attribute name under which a description names a custom view.
 */
#include "iuidescription.h"

namespace VSTGUI
{

IdStringPtr IUIDescription::kCustomViewName = "custom-view-name";

} // namespace VSTGUI
