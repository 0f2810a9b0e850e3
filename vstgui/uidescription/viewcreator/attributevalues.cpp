/*
 * Typed attribute readers: numbers, booleans and points are forwarded to UIAttributes, while
 * colours, bitmaps and fonts are resolved by name through the description when one is given.
 */
#include "attributevalues.h"

#include "../iuidescription.h"
#include "../uiattributes.h"

namespace VSTGUI
{
namespace AttributeValues
{

bool getBool (const UIAttributes& attributes, const char* name, bool& value)
{
	return attributes.getBooleanAttribute (name, value);
}

bool getDouble (const UIAttributes& attributes, const char* name, double& value)
{
	return attributes.getDoubleAttribute (name, value);
}

bool getInteger (const UIAttributes& attributes, const char* name, int32_t& value)
{
	return attributes.getIntegerAttribute (name, value);
}

bool getPoint (const UIAttributes& attributes, const char* name, CPoint& value)
{
	return attributes.getPointAttribute (name, value);
}

bool getColor (const UIAttributes& attributes, const char* name, const IUIDescription* desc,
               CColor& color)
{
	auto value = attributes.getAttributeValue (name);
	if (!value)
		return false;
	// With a description, only the description resolves the colour, even for an empty value;
	// direct parsing is the fallback only when there is no description.
	if (desc)
		return desc->getColor (value->c_str (), color);
	// Without a description, an empty value means transparent.
	if (value->empty ())
	{
		color = kTransparentCColor;
		return true;
	}
	return color.fromString (value->c_str ());
}

bool getBitmap (const UIAttributes& attributes, const char* name, const IUIDescription* desc,
                CBitmap*& bitmap)
{
	auto value = attributes.getAttributeValue (name);
	if (!value)
		return false;
	// A present attribute always returns true; an empty name or a missing description gives a null
	// bitmap, which clears the view's bitmap.
	bitmap = (desc && !value->empty ()) ? desc->getBitmap (value->c_str ()) : nullptr;
	return true;
}

bool getFont (const UIAttributes& attributes, const char* name, const IUIDescription* desc,
              CFontRef& font)
{
	auto value = attributes.getAttributeValue (name);
	// Fonts can only come from a description, and the result is true only when it yields a font.
	if (!value || !desc)
		return false;
	font = desc->getFont (value->c_str ());
	return font != nullptr;
}

void applyStyleFlag (const UIAttributes& attributes, const char* name, int32_t flag, int32_t& style)
{
	bool value;
	// An absent or unreadable attribute leaves the style alone; otherwise true sets the bit and
	// false clears it, e.g. flag 4 on style 5 with false gives 1.
	if (!attributes.getBooleanAttribute (name, value))
		return;
	if (value)
		style |= flag;
	else
		style &= ~flag;
}

} // namespace AttributeValues
} // namespace VSTGUI
