// What the portable part of the kit needs from the platform layer.
#pragma once

#include "../cpoint.h"
#include "iplatformbitmap.h"
#include <cstddef>
#include <string>

namespace VSTGUI
{

class COffscreenContext;
class CFontDesc;

// Transparent bitmap of the given pixel size.
PlatformBitmapPtr createPlatformBitmap (uint32_t pixelWidth, uint32_t pixelHeight);
// Null when the file is missing or not a PNG.
PlatformBitmapPtr createPlatformBitmapFromPNGFile (const std::string& path);
PlatformBitmapPtr createPlatformBitmapFromPNGData (const void* data, size_t size);
bool writePlatformBitmapToPNGFile (IPlatformBitmap& bitmap, const std::string& path);

// A draw context on a new transparent bitmap of size × scaleFactor pixels.
SharedPointer<COffscreenContext> createPlatformOffscreenContext (const CPoint& size,
                                                                 double scaleFactor);

// Width of a single line of text in view units.
CCoord getPlatformStringWidth (const CFontDesc& font, const char* utf8String);

// Directory of the module's resources (bundle's Contents/Resources).
std::string getPlatformResourcePath ();

} // namespace VSTGUI
