// Reading typed attribute values through a description (colours, bitmaps, fonts by name).
#pragma once

#include "../../lib/ccolor.h"
#include "../../lib/cdrawdefs.h"
#include "../../lib/vstguifwd.h"
#include <string>

namespace VSTGUI
{
namespace AttributeValues
{

bool getBool (const UIAttributes& attributes, const char* name, bool& value);
bool getDouble (const UIAttributes& attributes, const char* name, double& value);
bool getInteger (const UIAttributes& attributes, const char* name, int32_t& value);
bool getPoint (const UIAttributes& attributes, const char* name, CPoint& value);
bool getColor (const UIAttributes& attributes, const char* name, const IUIDescription* desc,
               CColor& color);
// Returns false when the attribute is absent; bitmap null when the name is unknown.
bool getBitmap (const UIAttributes& attributes, const char* name, const IUIDescription* desc,
                CBitmap*& bitmap);
bool getFont (const UIAttributes& attributes, const char* name, const IUIDescription* desc,
              CFontRef& font);
// Sets or clears one style flag from a boolean attribute.
void applyStyleFlag (const UIAttributes& attributes, const char* name, int32_t flag,
                     int32_t& style);

} // namespace AttributeValues
} // namespace VSTGUI
