// A font description: family name, size in pixels and style flags.
#pragma once

#include "cstring.h"
#include "vstguifwd.h"

namespace VSTGUI
{

// Single-bit flags combined into the style int32_t; bit 0 is unused and kNormalFace sets no bit.
enum CTxtFace
{
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
	kUnderlineFace = 1 << 3,
	kStrikethroughFace = 1 << 4
};

// A reference-counted font description that compares by value: name, size and style.
class CFontDesc : public AtomicReferenceCounted
{
public:
	// The defaults give an empty name, size 0 and no style bits.
	CFontDesc (const UTF8String& name = "", const CCoord& size = 0, const int32_t style = 0)
	    : name (name), size (size), style (style)
	{
	}
	// The base is default-constructed instead of copied, so the new description starts a reference
	// count of its own rather than taking the source's.
	CFontDesc (const CFontDesc& font)
	    : AtomicReferenceCounted (), name (font.name), size (font.size), style (font.style)
	{
	}
	~CFontDesc () noexcept override = default;

	const UTF8String& getName () const { return name; }
	const CCoord& getSize () const { return size; }
	const int32_t& getStyle () const { return style; }

	// The setters are virtual, so a subclass can react when a field changes.
	virtual void setName (const UTF8String& newName) { name = newName; }
	virtual void setSize (CCoord newSize) { size = newSize; }
	virtual void setStyle (int32_t newStyle) { style = newStyle; }

	// Reference counts play no part, so two separately made descriptions with equal fields compare
	// equal.
	bool operator== (const CFontDesc& f) const
	{
		return name == f.name && size == f.size && style == f.style;
	}
	bool operator!= (const CFontDesc& f) const { return !(*this == f); }

private:
	UTF8String name;
	CCoord size;
	int32_t style;
};

// Built-in fonts; their family names are mapped to an installed font when drawn.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

} // namespace VSTGUI
