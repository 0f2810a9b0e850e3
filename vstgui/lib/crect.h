// An axis-aligned rectangle: left/top inclusive, right/bottom exclusive.
#pragma once

#include "cpoint.h"
#include <algorithm>

namespace VSTGUI
{

// A rectangle stored as four edges. Nothing keeps left ≤ right or top ≤ bottom, so a rectangle can
// be inverted until normalize is called.
struct CRect
{
	constexpr CRect () = default;
	constexpr CRect (CCoord left, CCoord top, CCoord right, CCoord bottom)
	    : left (left), top (top), right (right), bottom (bottom)
	{
	}
	// Origin and size, not two corners.
	constexpr CRect (const CPoint& origin, const CPoint& size)
	    : left (origin.x), top (origin.y), right (origin.x + size.x), bottom (origin.y + size.y)
	{
	}

	// Assigns all four edges at once and returns the rectangle for chaining.
	CRect& operator() (CCoord l, CCoord t, CCoord r, CCoord b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
		return *this;
	}

	constexpr CCoord getWidth () const { return right - left; }
	constexpr CCoord getHeight () const { return bottom - top; }
	// Keeps left fixed and moves right.
	CRect& setWidth (CCoord w)
	{
		right = left + w;
		return *this;
	}
	CRect& setHeight (CCoord h)
	{
		bottom = top + h;
		return *this;
	}

	constexpr CPoint getTopLeft () const { return {left, top}; }
	constexpr CPoint getTopRight () const { return {right, top}; }
	constexpr CPoint getBottomLeft () const { return {left, bottom}; }
	constexpr CPoint getBottomRight () const { return {right, bottom}; }
	constexpr CPoint getTopCenter () const { return {left + getWidth () / 2., top}; }
	constexpr CPoint getBottomCenter () const { return {left + getWidth () / 2., bottom}; }
	constexpr CPoint getLeftCenter () const { return {left, top + getHeight () / 2.}; }
	constexpr CPoint getRightCenter () const { return {right, top + getHeight () / 2.}; }
	constexpr CPoint getCenter () const
	{
		return {left + getWidth () / 2., top + getHeight () / 2.};
	}
	constexpr CPoint getSize () const { return {getWidth (), getHeight ()}; }

	CRect& setTopLeft (const CPoint& p)
	{
		left = p.x;
		top = p.y;
		return *this;
	}
	CRect& setTopRight (const CPoint& p)
	{
		right = p.x;
		top = p.y;
		return *this;
	}
	CRect& setBottomLeft (const CPoint& p)
	{
		left = p.x;
		bottom = p.y;
		return *this;
	}
	CRect& setBottomRight (const CPoint& p)
	{
		right = p.x;
		bottom = p.y;
		return *this;
	}
	// Sets the width and then the height, keeping the top-left corner fixed.
	CRect& setSize (const CPoint& size)
	{
		setWidth (size.x);
		return setHeight (size.y);
	}

	CRect& offset (CCoord x, CCoord y)
	{
		left += x;
		right += x;
		top += y;
		bottom += y;
		return *this;
	}
	CRect& offset (const CPoint& p) { return offset (p.x, p.y); }
	CRect& offsetInverse (const CPoint& p) { return offset (-p.x, -p.y); }
	// Positive values shrink both sides: inset(2, 1) on (0, 0, 10, 10) gives (2, 1, 8, 9).
	// Negative values grow the rectangle, which is how extend works.
	CRect& inset (CCoord dx, CCoord dy)
	{
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
		return *this;
	}
	CRect& inset (const CPoint& p) { return inset (p.x, p.y); }
	CRect& extend (CCoord dx, CCoord dy) { return inset (-dx, -dy); }
	CRect& extend (const CPoint& p) { return extend (p.x, p.y); }
	// Keeps the size and moves the top-left corner to (x, y).
	CRect& moveTo (CCoord x, CCoord y)
	{
		CCoord w = getWidth (), h = getHeight ();
		left = x;
		top = y;
		right = x + w;
		bottom = y + h;
		return *this;
	}
	CRect& moveTo (const CPoint& p) { return moveTo (p.x, p.y); }
	// Moves the top-left corner to 0, 0 and keeps the size.
	CRect& originize () { return offset (-left, -top); }

	// Right and bottom are excluded: in (0, 0, 10, 10) the point (10, 5) is outside.
	bool pointInside (const CPoint& p) const
	{
		return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
	}
	// Shared edges do not count: (0, 0, 10, 10) and (10, 0, 20, 10) do not overlap.
	bool rectOverlap (const CRect& r) const
	{
		return right > r.left && left < r.right && bottom > r.top && top < r.bottom;
	}
	// A zero or negative width or height counts as empty.
	bool isEmpty () const { return right <= left || bottom <= top; }

	// Intersects with r. With no overlap, right and bottom collapse onto left and top, so the
	// result is empty rather than inverted: (0, 0, 10, 10) bound by (20, 20, 30, 30) gives (20,
	// 20, 20, 20).
	CRect& bound (const CRect& r)
	{
		left = std::max (left, r.left);
		top = std::max (top, r.top);
		right = std::min (right, r.right);
		bottom = std::min (bottom, r.bottom);
		if (right < left)
			right = left;
		if (bottom < top)
			bottom = top;
		return *this;
	}
	// An empty side is ignored, so starting from an empty rectangle yields r, and when both are
	// empty the result is r.
	CRect& unite (const CRect& r)
	{
		if (isEmpty ())
			return *this = r;
		if (r.isEmpty ())
			return *this;
		left = std::min (left, r.left);
		top = std::min (top, r.top);
		right = std::max (right, r.right);
		bottom = std::max (bottom, r.bottom);
		return *this;
	}
	// Swaps edges so that left ≤ right and top ≤ bottom.
	CRect& normalize ()
	{
		if (left > right)
			std::swap (left, right);
		if (top > bottom)
			std::swap (top, bottom);
		return *this;
	}
	// Keeps the size and centres inside r: (0, 0, 4, 4) in (0, 0, 10, 10) becomes (3, 3, 7, 7).
	CRect& centerInside (const CRect& r)
	{
		CPoint c = r.getCenter ();
		return moveTo (c.x - getWidth () / 2., c.y - getHeight () / 2.);
	}
	// floor(x + 0.5) rounds halves upward: 2.5 becomes 3 and -2.5 becomes -2.
	CRect& makeIntegral ()
	{
		left = std::floor (left + 0.5);
		top = std::floor (top + 0.5);
		right = std::floor (right + 0.5);
		bottom = std::floor (bottom + 0.5);
		return *this;
	}

	// Compares the coordinates exactly, with no tolerance.
	constexpr bool operator== (const CRect& r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
	constexpr bool operator!= (const CRect& r) const { return !(*this == r); }

	CCoord left{0.};
	CCoord top{0.};
	CCoord right{0.};
	CCoord bottom{0.};
};

} // namespace VSTGUI
