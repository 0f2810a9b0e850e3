// Writes the editor's four bitmaps as PNG files into a folder: vorn_bitmapgenerator FOLDER
#include "bitmapdrawing.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace
{

// One file to make: its name inside the folder, its surface size in pixels, and the function that
// draws it.
struct Bitmap
{
	const char* fileName;
	int width;
	int height;
	void (*draw) (cairo_t*);
};

// The files are written in this order. The first failure ends the run, so the files after it keep
// what they held.
constexpr Bitmap kBitmaps[] = {
    {"qxlogo.png", 100, 81, ozu::bitmaps::drawLogo},
    {"bg.png", 470, 215, ozu::bitmaps::drawDiagram},
    {"bgoff.png", 470, 215, ozu::bitmaps::drawBypassedDiagram},
    {"merge.png", 280, 110, ozu::bitmaps::drawMerge},
};

// The image starts on a fresh, transparent ARGB32 surface. It is written only if drawing left the
// context without error, and the function returns the status of whichever step failed.
cairo_status_t drawAndSave (const Bitmap& bitmap, const std::string& path)
{
	auto surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
	auto cr = cairo_create (surface);
	bitmap.draw (cr);
	auto status = cairo_status (cr);
	cairo_destroy (cr);
	if (status == CAIRO_STATUS_SUCCESS)
		status = cairo_surface_write_to_png (surface, path.c_str ());
	cairo_surface_destroy (surface);
	return status;
}

// Writes beside the target and renames, so a failed run leaves the previous file whole.
// Returns what went wrong, or nothing.
std::string writeBitmap (const Bitmap& bitmap, const std::string& folder)
{
	const auto path = folder + "/" + bitmap.fileName;
	const auto partial = path + ".partial";
	auto status = drawAndSave (bitmap, partial);
	if (status != CAIRO_STATUS_SUCCESS)
	{
		// The partly written file is deleted, so only the previous complete file stays under the
		// name.
		std::remove (partial.c_str ());
		return path + ": " + cairo_status_to_string (status);
	}
	// On POSIX, renaming onto an existing file replaces it in one step.
	if (std::rename (partial.c_str (), path.c_str ()) != 0)
	{
		std::remove (partial.c_str ());
		return path + ": cannot replace the file";
	}
	return {};
}

} // namespace

int main (int argc, char** argv)
{
	// The exit code is 2 for wrong usage, 1 for a file that could not be written, and 0 when all
	// four were written.
	if (argc != 2)
	{
		std::cerr << "usage: vorn_bitmapgenerator FOLDER\n"
		          << "Writes qxlogo.png, bg.png, bgoff.png and merge.png into FOLDER.\n";
		return 2;
	}
	for (const auto& bitmap : kBitmaps)
	{
		// The folder must already exist; nothing here creates it.
		auto error = writeBitmap (bitmap, argv[1]);
		if (!error.empty ())
		{
			std::cerr << "vorn_bitmapgenerator: cannot write " << error << "\n";
			return 1;
		}
	}
	return 0;
}
