// A bitmap held in a cairo image surface (ARGB32, premultiplied).
#pragma once

#include "../iplatformbitmap.h"
#include <cairo.h>

namespace VSTGUI
{
namespace Cairo
{

class Bitmap : public IPlatformBitmap
{
public:
	// Takes over the surface's reference.
	explicit Bitmap (cairo_surface_t* surface);
	~Bitmap () noexcept override;

	uint32_t getPixelWidth () const override;
	uint32_t getPixelHeight () const override;
	double getScaleFactor () const override { return scaleFactor; }
	void setScaleFactor (double factor) override { scaleFactor = factor; }
	uint8_t* getPixels () override;
	uint32_t getBytesPerRow () const override;
	void markDirty () override;

	cairo_surface_t* getSurface () const { return surface; }

private:
	cairo_surface_t* surface;
	double scaleFactor{1.};
};

} // namespace Cairo
} // namespace VSTGUI
