/*
 * CBitmap wraps a platform bitmap. It loads PNG files by resource name or absolute path, allocates
 * blank bitmaps at a scale factor, and reports its size in view units. CBitmapPixelAccess reads
 * and writes single pixels in the platform buffer, stored as blue, green, red, alpha. It
 * premultiplies or unpremultiplies colours unless asked for premultiplied access.
 */
#include "cbitmap.h"

#include "cdrawcontext.h"
#include "platform/platformfactory.h"
#include <cmath>

namespace VSTGUI
{

namespace
{
std::string resolveResourcePath (UTF8StringPtr name)
{
	std::string n (name ? name : "");
	// Empty names and absolute paths are returned as they are; any other name is joined to the
	// platform resource path.
	if (n.empty () || n[0] == '/')
		return n;
	return getPlatformResourcePath () + "/" + n;
}
} // namespace

CBitmap::CBitmap (const CResourceDescription& desc) : resourceDesc (desc)
{
	if (desc.type == CResourceDescription::kStringType && desc.u.name)
	{
		// The name is copied into the bitmap's own string, and the stored description is pointed
		// at that copy, so it does not depend on the caller's buffer.
		resourceName = desc.u.name;
		resourceDesc.u.name = resourceName.data ();
		platformBitmap = createPlatformBitmapFromPNGFile (resolveResourcePath (desc.u.name));
	}
}

CBitmap::CBitmap (CCoord width, CCoord height) : CBitmap (CPoint (width, height), 1.) {}

CBitmap::CBitmap (CPoint size, double scaleFactor)
{
	if (size.x > 0 && size.y > 0 && scaleFactor > 0)
	{
		// Pixel counts round up, so size 10.3 at scale 1.5 gives ceil(15.45) = 16 pixels.
		platformBitmap =
		    createPlatformBitmap (static_cast<uint32_t> (std::ceil (size.x * scaleFactor)),
		                          static_cast<uint32_t> (std::ceil (size.y * scaleFactor)));
		if (platformBitmap)
			platformBitmap->setScaleFactor (scaleFactor);
	}
}

CBitmap::CBitmap (const PlatformBitmapPtr& bitmap) : platformBitmap (bitmap) {}

CCoord CBitmap::getWidth () const
{
	// A 200-pixel-wide bitmap at scale 2 reports width 100. Without a platform bitmap the width is
	// 0.
	return platformBitmap ? platformBitmap->getPixelWidth () / platformBitmap->getScaleFactor ()
	                      : 0.;
}

CCoord CBitmap::getHeight () const
{
	return platformBitmap ? platformBitmap->getPixelHeight () / platformBitmap->getScaleFactor ()
	                      : 0.;
}

void CBitmap::draw (CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha)
{
	if (context && platformBitmap)
		context->drawBitmap (this, rect, offset, alpha);
}

SharedPointer<CBitmapPixelAccess> CBitmapPixelAccess::create (CBitmap* bitmap,
                                                              bool alphaPremultiplied)
{
	if (!bitmap || !bitmap->getPlatformBitmap ())
		return nullptr;
	return owned (new CBitmapPixelAccess (bitmap, alphaPremultiplied));
}

CBitmapPixelAccess::CBitmapPixelAccess (CBitmap* bitmap, bool alphaPremultiplied)
    : bitmap (bitmap), premultiplied (alphaPremultiplied)
{
	width = bitmap->getPlatformBitmap ()->getPixelWidth ();
	height = bitmap->getPlatformBitmap ()->getPixelHeight ();
}

bool CBitmapPixelAccess::setPosition (uint32_t newX, uint32_t newY)
{
	// An out-of-range position is refused, and the previous position is kept.
	if (newX >= width || newY >= height)
		return false;
	x = newX;
	y = newY;
	return true;
}

void CBitmapPixelAccess::getColor (CColor& color) const
{
	auto& pb = *bitmap->getPlatformBitmap ();
	const uint8_t* p = pb.getPixels () + y * pb.getBytesPerRow () + x * 4;
	uint8_t a = p[3];
	// With alpha 0 or 255, or when premultiplied values are asked for, the stored bytes are
	// returned directly.
	if (premultiplied || a == 0 || a == 255)
	{
		color (p[2], p[1], p[0], a);
		return;
	}
	auto un = [a] (uint8_t c)
	{ return static_cast<uint8_t> (std::min (255, (c * 255 + a / 2) / a)); };
	color (un (p[2]), un (p[1]), un (p[0]), a);
}

void CBitmapPixelAccess::setColor (const CColor& color)
{
	auto& pb = *bitmap->getPlatformBitmap ();
	uint8_t* p = pb.getPixels () + y * pb.getBytesPerRow () + x * 4;
	auto pre = [&] (uint8_t c)
	{ return premultiplied ? c : static_cast<uint8_t> ((c * color.alpha + 127) / 255); };
	p[0] = pre (color.blue);
	p[1] = pre (color.green);
	p[2] = pre (color.red);
	p[3] = color.alpha;
	// The platform bitmap is told that its pixels changed.
	pb.markDirty ();
}

} // namespace VSTGUI
