// A point (or a size) in view coordinates.
#pragma once

#include "vstguibase.h"
#include <cmath>

namespace VSTGUI
{

// A pair of coordinates, used alike for points, offsets and sizes; all arithmetic is
// component-wise.
struct CPoint
{
	constexpr CPoint () = default;
	constexpr CPoint (CCoord x, CCoord y) : x (x), y (y) {}

	// Moves both coordinates by the same amount.
	CPoint& offset (const CCoord c) { return offset (c, c); }
	CPoint& offset (const CCoord xOff, const CCoord yOff)
	{
		x += xOff;
		y += yOff;
		return *this;
	}
	CPoint& offset (const CPoint& p) { return offset (p.x, p.y); }
	CPoint& offsetInverse (const CPoint& p) { return offset (-p.x, -p.y); }
	// std::round sends halves away from zero, so -2.5 becomes -3, whereas CRect::makeIntegral
	// gives -2.
	CPoint& makeIntegral ()
	{
		x = std::round (x);
		y = std::round (y);
		return *this;
	}

	constexpr bool operator== (const CPoint& o) const { return x == o.x && y == o.y; }
	constexpr bool operator!= (const CPoint& o) const { return !(*this == o); }
	constexpr CPoint operator+ (const CPoint& o) const { return {x + o.x, y + o.y}; }
	constexpr CPoint operator- (const CPoint& o) const { return {x - o.x, y - o.y}; }
	// Multiplies per axis, for example a size scaled by per-axis factors: {2, 3} * {10, 10} = {20,
	// 30}.
	constexpr CPoint operator* (const CPoint& o) const { return {x * o.x, y * o.y}; }
	constexpr CPoint operator/ (const CPoint& o) const { return {x / o.x, y / o.y}; }
	constexpr CPoint operator* (CCoord f) const { return {x * f, y * f}; }
	constexpr CPoint operator/ (CCoord f) const { return {x / f, y / f}; }
	constexpr CPoint operator- () const { return {-x, -y}; }
	CPoint& operator+= (const CPoint& o) { return offset (o); }
	CPoint& operator-= (const CPoint& o) { return offsetInverse (o); }
	CPoint& operator*= (const CPoint& o)
	{
		x *= o.x;
		y *= o.y;
		return *this;
	}
	CPoint& operator/= (const CPoint& o)
	{
		x /= o.x;
		y /= o.y;
		return *this;
	}
	CPoint& operator*= (CCoord f)
	{
		x *= f;
		y *= f;
		return *this;
	}
	CPoint& operator/= (CCoord f)
	{
		x /= f;
		y /= f;
		return *this;
	}

	// A default point is the origin.
	CCoord x{0.};
	CCoord y{0.};
};

} // namespace VSTGUI
