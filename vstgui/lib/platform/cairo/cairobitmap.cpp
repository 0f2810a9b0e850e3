/*
 * Wraps cairo image surfaces as platform bitmaps, builds them from a size, a PNG file or PNG bytes
 * in memory, and writes them out as PNG. Every creation path hands its new surface to
 * adoptSurface. It rejects failed or non-image surfaces, converts other formats to ARGB32 and
 * gives the surface's reference to a Cairo::Bitmap, whose destructor releases it. getPixels
 * flushes before handing out memory, and writers of that memory call markDirty so cairo rereads
 * it.
 */
#include "cairobitmap.h"

#include "../platformfactory.h"
#include <cstring>

namespace VSTGUI
{
namespace Cairo
{

Bitmap::Bitmap (cairo_surface_t* surface) : surface (surface) {}

Bitmap::~Bitmap () noexcept
{
	cairo_surface_destroy (surface);
}

uint32_t Bitmap::getPixelWidth () const
{
	return static_cast<uint32_t> (cairo_image_surface_get_width (surface));
}

uint32_t Bitmap::getPixelHeight () const
{
	return static_cast<uint32_t> (cairo_image_surface_get_height (surface));
}

uint8_t* Bitmap::getPixels ()
{
	// Flush so that pending cairo drawing has reached the memory before the caller reads it.
	cairo_surface_flush (surface);
	return cairo_image_surface_get_data (surface);
}

uint32_t Bitmap::getBytesPerRow () const
{
	return static_cast<uint32_t> (cairo_image_surface_get_stride (surface));
}

void Bitmap::markDirty ()
{
	// Tells cairo that its view of the pixels is stale after direct writes through getPixels.
	cairo_surface_mark_dirty (surface);
}

} // namespace Cairo

namespace
{
PlatformBitmapPtr adoptSurface (cairo_surface_t* surface)
{
	if (!surface)
		return nullptr;
	// A failed creation can still yield a surface object in an error state; it is destroyed here
	// because no Bitmap will own it.
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS ||
	    cairo_surface_get_type (surface) != CAIRO_SURFACE_TYPE_IMAGE)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	// Bring every PNG to one pixel format.
	if (cairo_image_surface_get_format (surface) != CAIRO_FORMAT_ARGB32)
	{
		int w = cairo_image_surface_get_width (surface);
		int h = cairo_image_surface_get_height (surface);
		// The new surface starts fully transparent, so painting with the default OVER operator
		// copies the pixels across. For example, an RGB24 PNG comes out opaque in ARGB32.
		auto converted = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, w, h);
		auto cr = cairo_create (converted);
		cairo_set_source_surface (cr, surface, 0, 0);
		cairo_paint (cr);
		cairo_destroy (cr);
		cairo_surface_destroy (surface);
		surface = converted;
	}
	return owned<IPlatformBitmap> (new Cairo::Bitmap (surface));
}

struct ReadState
{
	const uint8_t* data;
	size_t size;
	size_t pos;
};

cairo_status_t readFromMemory (void* closure, unsigned char* out, unsigned int length)
{
	auto state = static_cast<ReadState*> (closure);
	// Subtracting instead of adding keeps the test from overflowing, since pos never passes size.
	// With size 100, pos 96 and length 8, 4 < 8 and the read fails.
	if (state->size - state->pos < length)
		return CAIRO_STATUS_READ_ERROR;
	std::memcpy (out, state->data + state->pos, length);
	state->pos += length;
	return CAIRO_STATUS_SUCCESS;
}
} // namespace

PlatformBitmapPtr createPlatformBitmap (uint32_t pixelWidth, uint32_t pixelHeight)
{
	// 32767 is the largest side a cairo image surface accepts, and the bound also keeps the int
	// casts below from wrapping.
	if (pixelWidth == 0 || pixelHeight == 0 || pixelWidth > 32767 || pixelHeight > 32767)
		return nullptr;
	return adoptSurface (cairo_image_surface_create (
	    CAIRO_FORMAT_ARGB32, static_cast<int> (pixelWidth), static_cast<int> (pixelHeight)));
}

PlatformBitmapPtr createPlatformBitmapFromPNGFile (const std::string& path)
{
	if (path.empty ())
		return nullptr;
	return adoptSurface (cairo_image_surface_create_from_png (path.c_str ()));
}

PlatformBitmapPtr createPlatformBitmapFromPNGData (const void* data, size_t size)
{
	if (!data || size == 0)
		return nullptr;
	// state lives on the stack, which is enough because readFromMemory is only called during
	// cairo_image_surface_create_from_png_stream.
	ReadState state{static_cast<const uint8_t*> (data), size, 0};
	return adoptSurface (cairo_image_surface_create_from_png_stream (readFromMemory, &state));
}

bool writePlatformBitmapToPNGFile (IPlatformBitmap& bitmap, const std::string& path)
{
	// Only bitmaps of this backend carry a cairo surface; any other bitmap reports failure.
	auto cairoBitmap = dynamic_cast<Cairo::Bitmap*> (&bitmap);
	if (!cairoBitmap)
		return false;
	cairo_surface_flush (cairoBitmap->getSurface ());
	return cairo_surface_write_to_png (cairoBitmap->getSurface (), path.c_str ()) ==
	       CAIRO_STATUS_SUCCESS;
}

} // namespace VSTGUI
