/*
 * Creates offscreen draw contexts, either through the platform after checking the size and scale,
 * or over an existing bitmap whose size becomes the surface.
 */
#include "coffscreencontext.h"

#include "platform/platformfactory.h"

namespace VSTGUI
{

SharedPointer<COffscreenContext> COffscreenContext::create (const CPoint& size, double scaleFactor)
{
	// The negated comparison rejects a NaN scale factor as well as zero or negative ones.
	if (size.x <= 0. || size.y <= 0. || !(scaleFactor > 0.))
		return nullptr;
	return createPlatformOffscreenContext (size, scaleFactor);
}

COffscreenContext::COffscreenContext (CBitmap* bitmap)
    : CDrawContext (CRect (0, 0, bitmap->getWidth (), bitmap->getHeight ())), bitmap (bitmap)
{
}

} // namespace VSTGUI
