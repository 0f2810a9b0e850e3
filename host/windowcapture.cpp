/*
 * Saves what an X11 window shows as a PNG file. It reads the window's geometry, then fetches all
 * its pixels in one Z-pixmap request. It checks that the depth and the server's pixmap format give
 * 4 bytes a pixel, copies the rows into a cairo ARGB32 surface with alpha set opaque, and writes
 * that surface with cairo. Every failure puts a sentence in `error` and returns false.
 */
#include "host/windowcapture.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace ozu
{
namespace host
{

namespace
{

// xcb replies are malloc'd and owned by the caller, so free is the deleter that releases them.
template <typename T> using Reply = std::unique_ptr<T, decltype (&free)>;

// Finds the bits per pixel the server packs pixels of this depth into, or 0 when the server lists
// no such format; the caller rejects 0.
int bitsPerPixelOf (xcb_connection_t* connection, uint8_t depth)
{
	const xcb_setup_t* setup = xcb_get_setup (connection);
	auto it = xcb_setup_pixmap_formats_iterator (setup);
	for (; it.rem; xcb_format_next (&it))
		if (it.data->depth == depth)
			return it.data->bits_per_pixel;
	return 0;
}

} // namespace

bool captureWindowToPNG (xcb_connection_t* connection, xcb_window_t window, const std::string& path,
                         std::string& error)
{
	// A null error pointer makes xcb drop the protocol error; a failed request shows only as a
	// null reply.
	Reply<xcb_get_geometry_reply_t> geometry (
	    xcb_get_geometry_reply (connection, xcb_get_geometry (connection, window), nullptr), &free);
	if (!geometry)
	{
		error = "cannot read the window's geometry";
		return false;
	}
	const int width = geometry->width;
	const int height = geometry->height;
	// Asks for the whole window from its origin with every plane (mask ~0u); a failure gives a
	// null reply.
	Reply<xcb_get_image_reply_t> image (
	    xcb_get_image_reply (connection,
	                         xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
	                                        static_cast<uint16_t> (width),
	                                        static_cast<uint16_t> (height), ~0u),
	                         nullptr),
	    &free);
	if (!image)
	{
		error = "cannot read the window's pixels (is it mapped?)";
		return false;
	}
	// The copy below reads exactly 4 bytes a pixel, so both the depth and the server's packing for
	// it must fit.
	if ((image->depth != 24 && image->depth != 32) ||
	    bitsPerPixelOf (connection, image->depth) != 32)
	{
		error = "unsupported window depth " + std::to_string (image->depth);
		return false;
	}
	const uint8_t* pixels = xcb_get_image_data (image.get ());
	const int length = xcb_get_image_data_length (image.get ());
	// At 32 bits a pixel a row needs no padding, so rows are packed: a width of 470 gives 1880
	// bytes.
	const int srcStride = width * 4;
	// For example, 470 by 215 needs at least 404200 bytes; with fewer, the copy would read past
	// the reply.
	if (length < srcStride * height)
	{
		error = "the server sent fewer pixels than the window holds";
		return false;
	}

	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		error = "cannot make an image of the window's size";
		return false;
	}
	// The surface is flushed before its memory is written directly and marked dirty after, as
	// cairo requires for direct access.
	cairo_surface_flush (surface);
	uint8_t* dst = cairo_image_surface_get_data (surface);
	// Cairo may pad its rows, so dstStride can exceed width * 4; each row is addressed by its own
	// stride.
	const int dstStride = cairo_image_surface_get_stride (surface);
	// The server's 32-bit pixels are B G R X in memory on this machine, like cairo's; the
	// window is opaque, so every pixel's alpha becomes 255.
	for (int y = 0; y < height; ++y)
	{
		const uint32_t* src = reinterpret_cast<const uint32_t*> (pixels + y * srcStride);
		uint32_t* out = reinterpret_cast<uint32_t*> (dst + y * dstStride);
		for (int x = 0; x < width; ++x)
			out[x] = src[x] | 0xff000000u;
	}
	cairo_surface_mark_dirty (surface);
	// The surface is destroyed before the status is checked, so it is freed on both paths.
	cairo_status_t status = cairo_surface_write_to_png (surface, path.c_str ());
	cairo_surface_destroy (surface);
	if (status != CAIRO_STATUS_SUCCESS)
	{
		error = "cannot write " + path + ": " + cairo_status_to_string (status);
		return false;
	}
	return true;
}

} // namespace host
} // namespace ozu
