// Saving what an X11 window shows: its pixels, children included, as a PNG file.
#pragma once

#include <xcb/xcb.h>

#include <string>

namespace ozu
{
namespace host
{

// The window must be mapped; depth 24 or 32 with 32 bits per pixel (TrueColor) is supported.
bool captureWindowToPNG (xcb_connection_t* connection, xcb_window_t window, const std::string& path,
                         std::string& error);

} // namespace host
} // namespace ozu
