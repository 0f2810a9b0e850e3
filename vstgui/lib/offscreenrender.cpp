/*
 * Draws a view into an offscreen context sized to the view, first filled with a clear color if
 * that color is not fully transparent, and returns the context's bitmap. It also connects CBitmap
 * to the platform PNG writer and reader.
 */
#include "offscreenrender.h"

#include "coffscreencontext.h"
#include "cview.h"
#include "platform/platformfactory.h"

namespace VSTGUI
{

SharedPointer<CBitmap> renderViewOffscreen (CView* view, double scaleFactor,
                                            const CColor& clearColor)
{
	if (!view)
		return nullptr;
	const CRect& size = view->getViewSize ();
	auto context = COffscreenContext::create (size.getSize (), scaleFactor);
	if (!context)
		return nullptr;
	context->beginDraw ();
	if (clearColor.alpha)
	{
		context->setFillColor (clearColor);
		context->drawRect (CRect (0, 0, size.getWidth (), size.getHeight ()), kDrawFilled);
	}
	{
		// drawRect receives size in the parent's coordinates, so shifting by the negative origin
		// puts the view's top-left at the bitmap's (0,0). For example, a view at (20,10) is drawn
		// from (0,0).
		CDrawContext::Transform toView (*context,
		                                CGraphicsTransform ().translate (-size.left, -size.top));
		context->saveGlobalState ();
		view->drawRect (context, size);
		context->restoreGlobalState ();
	}
	context->endDraw ();
	return context->getBitmap ();
}

bool saveBitmapToPNG (CBitmap* bitmap, const std::string& path)
{
	if (!bitmap || !bitmap->getPlatformBitmap ())
		return false;
	return writePlatformBitmapToPNGFile (*bitmap->getPlatformBitmap (), path);
}

SharedPointer<CBitmap> createBitmapFromPNGData (const void* data, size_t size)
{
	auto platformBitmap = createPlatformBitmapFromPNGData (data, size);
	if (!platformBitmap)
		return nullptr;
	return makeOwned<CBitmap> (platformBitmap);
}

} // namespace VSTGUI
