// Renders a view (and its children) into a bitmap and writes bitmaps as PNG files.
#pragma once

#include "cbitmap.h"
#include "ccolor.h"
#include <string>

namespace VSTGUI
{

// Draws view at scaleFactor device pixels per unit over a transparent (or clearColor) ground.
// Null when the view is empty or the surface cannot be made.
SharedPointer<CBitmap> renderViewOffscreen (CView* view, double scaleFactor = 1.,
                                            const CColor& clearColor = kTransparentCColor);
bool saveBitmapToPNG (CBitmap* bitmap, const std::string& path);
// Loads a PNG from memory; null when the data is not a PNG.
SharedPointer<CBitmap> createBitmapFromPNGData (const void* data, size_t size);

} // namespace VSTGUI
