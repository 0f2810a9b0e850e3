// Reading rendered pixels in tests.
#pragma once

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/coffscreencontext.h"
#include <ostream>

namespace VSTGUI
{

inline std::ostream& operator<< (std::ostream& os, const CColor& c)
{
	return os << "rgba(" << int (c.red) << ", " << int (c.green) << ", " << int (c.blue) << ", "
	          << int (c.alpha) << ")";
}

namespace Test
{

// The unpremultiplied colour of the device pixel at (x, y).
inline CColor pixelAt (CBitmap* bitmap, uint32_t x, uint32_t y)
{
	auto access = CBitmapPixelAccess::create (bitmap, false);
	CColor c (1, 2, 3, 4);
	if (access && access->setPosition (x, y))
		access->getColor (c);
	return c;
}

inline SharedPointer<COffscreenContext> makeContext (CCoord w, CCoord h, double scale = 1.)
{
	return COffscreenContext::create (CPoint (w, h), scale);
}

} // namespace Test
} // namespace VSTGUI

#include "vstgui/lib/offscreenrender.h"
#include <string>
#include <sys/stat.h>

namespace VSTGUI
{
namespace Test
{

// Rendered pictures go to the build tree, for people to look at.
inline std::string outputPath (const std::string& name)
{
	std::string dir = VSTGUI_TEST_OUTPUT_DIR;
	::mkdir (dir.c_str (), 0755);
	return dir + "/" + name;
}

inline void saveRendering (CBitmap* bitmap, const std::string& name)
{
	saveBitmapToPNG (bitmap, outputPath (name));
}

} // namespace Test
} // namespace VSTGUI
