// A bitmap: pixels of a platform bitmap, drawn through a draw context.
#pragma once

#include "ccolor.h"
#include "crect.h"
#include "cresourcedescription.h"
#include "platform/iplatformbitmap.h"
#include "vstguifwd.h"
#include <string>

namespace VSTGUI
{

class CBitmap : public AtomicReferenceCounted
{
public:
	// Loads a PNG file by name from the module's resources (or from an absolute path).
	explicit CBitmap (const CResourceDescription& desc);
	// A transparent bitmap of that many pixels.
	CBitmap (CCoord width, CCoord height);
	// A transparent bitmap of size × scaleFactor pixels, drawn at size.
	CBitmap (CPoint size, double scaleFactor = 1.);
	explicit CBitmap (const PlatformBitmapPtr& platformBitmap);
	~CBitmap () noexcept override = default;

	virtual void draw (CDrawContext* context, const CRect& rect,
	                   const CPoint& offset = CPoint (0, 0), float alpha = 1.f);

	// Size in view units (pixels divided by the bitmap's scale factor).
	CCoord getWidth () const;
	CCoord getHeight () const;
	CPoint getSize () const { return CPoint (getWidth (), getHeight ()); }

	bool isLoaded () const { return platformBitmap != nullptr; }
	const CResourceDescription& getResourceDescription () const { return resourceDesc; }
	const PlatformBitmapPtr& getPlatformBitmap () const { return platformBitmap; }
	void setPlatformBitmap (const PlatformBitmapPtr& bitmap) { platformBitmap = bitmap; }

private:
	CResourceDescription resourceDesc;
	std::string resourceName;
	PlatformBitmapPtr platformBitmap;
};

// Reads and writes single pixels of a bitmap, as unpremultiplied colours unless asked otherwise.
class CBitmapPixelAccess : public AtomicReferenceCounted
{
public:
	static SharedPointer<CBitmapPixelAccess> create (CBitmap* bitmap,
	                                                 bool alphaPremultiplied = true);

	bool setPosition (uint32_t x, uint32_t y);
	uint32_t getX () const { return x; }
	uint32_t getY () const { return y; }
	void getColor (CColor& color) const;
	void setColor (const CColor& color);
	uint32_t getBitmapWidth () const { return width; }
	uint32_t getBitmapHeight () const { return height; }

private:
	CBitmapPixelAccess (CBitmap* bitmap, bool alphaPremultiplied);
	SharedPointer<CBitmap> bitmap;
	bool premultiplied;
	uint32_t width{0};
	uint32_t height{0};
	uint32_t x{0};
	uint32_t y{0};
};

} // namespace VSTGUI
