// A PNG file's pixels as cairo reads them: 32-bit ARGB, colours premultiplied by alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace ozu::test
{

class Png
{
public:
	// A file that cannot be read gives a picture that is not loaded, 0 × 0.
	explicit Png (const std::string& path);

	bool loaded () const;
	int width () const;
	int height () const;
	bool hasAlpha () const;

	// The pixel at (x, y): 0xAARRGGBB, premultiplied. Throws std::out_of_range outside the picture.
	uint32_t argb (int x, int y) const;
	// Its colour without alpha: 0xRRGGBB.
	uint32_t pixel (int x, int y) const { return argb (x, y) & 0xffffff; }
	// Every pixel (argb), row by row.
	std::vector<uint32_t> pixels () const;

private:
	std::unique_ptr<cairo_surface_t, void (*) (cairo_surface_t*)> surface;
};

} // namespace ozu::test
