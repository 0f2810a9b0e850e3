/*
 * Wraps a cairo image surface loaded from a PNG file; the unique_ptr frees it with
 * cairo_surface_destroy. Reads go straight to the surface's pixel memory, one 32-bit word per
 * pixel. They step between rows by cairo's stride, because a row may be longer than width × 4
 * bytes.
 */
#include "support/png.h"

#include <cairo.h>

#include <cstring>
#include <stdexcept>

namespace ozu::test
{

Png::Png (const std::string& path)
    : surface (cairo_image_surface_create_from_png (path.c_str ()), cairo_surface_destroy)
{
	// Flushes before the raw pixel data is read directly, as cairo expects before direct access.
	cairo_surface_flush (surface.get ());
}

bool Png::loaded () const
{
	return cairo_surface_status (surface.get ()) == CAIRO_STATUS_SUCCESS;
}

int Png::width () const
{
	return cairo_image_surface_get_width (surface.get ());
}

int Png::height () const
{
	return cairo_image_surface_get_height (surface.get ());
}

bool Png::hasAlpha () const
{
	return cairo_image_surface_get_format (surface.get ()) == CAIRO_FORMAT_ARGB32;
}

uint32_t Png::argb (int x, int y) const
{
	const auto* data = cairo_image_surface_get_data (surface.get ());
	// A surface that failed to load has no data, so every read on it throws.
	if (!data || x < 0 || y < 0 || x >= width () || y >= height ())
		throw std::out_of_range ("no pixel (" + std::to_string (x) + ", " + std::to_string (y) +
		                         ") in a picture of " + std::to_string (width ()) + " × " +
		                         std::to_string (height ()));
	uint32_t value;
	// The offset is y × stride + x × 4; with a stride of 40, pixel (2, 1) is read at byte 48.
	// memcpy makes no assumption about alignment.
	std::memcpy (&value, data + y * cairo_image_surface_get_stride (surface.get ()) + x * 4, 4);
	return value;
}

std::vector<uint32_t> Png::pixels () const
{
	std::vector<uint32_t> all (static_cast<size_t> (width ()) * static_cast<size_t> (height ()));
	const auto* data = cairo_image_surface_get_data (surface.get ());
	const int stride = cairo_image_surface_get_stride (surface.get ());
	// Each row is copied into a packed vector of width words, dropping any padding up to the
	// stride. A 0 × 0 picture gives an empty vector, and the loop does not run.
	for (int y = 0; y < height (); ++y)
		std::memcpy (all.data () + static_cast<size_t> (y) * static_cast<size_t> (width ()),
		             data + y * stride, static_cast<size_t> (width ()) * 4);
	return all;
}

} // namespace ozu::test
