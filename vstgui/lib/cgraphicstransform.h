// A 2D affine transform: x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
#pragma once

#include "crect.h"
#include <cmath>

namespace VSTGUI
{

// Fields are public and default to the identity; equality compares the six doubles exactly.
struct CGraphicsTransform
{
	double m11{1.};
	double m12{0.};
	double m21{0.};
	double m22{1.};
	double dx{0.};
	double dy{0.};

	CGraphicsTransform () = default;
	CGraphicsTransform (double m11, double m12, double m21, double m22, double dx, double dy)
	    : m11 (m11), m12 (m12), m21 (m21), m22 (m22), dx (dx), dy (dy)
	{
	}

	// Each of these applies after what the transform already does.
	CGraphicsTransform& translate (double x, double y)
	{
		// Only the offset changes, so the shift applies after the linear part: translate (10, 0)
		// on scale (2, 2) maps (1, 1) to (12, 2).
		dx += x;
		dy += y;
		return *this;
	}
	CGraphicsTransform& translate (const CPoint& p) { return translate (p.x, p.y); }
	// Multiplies from the left, so the scale also scales the existing offset: translate (10, 0)
	// then scale (2, 2) maps (0, 0) to (20, 0).
	CGraphicsTransform& scale (double x, double y)
	{
		*this = CGraphicsTransform (x, 0., 0., y, 0., 0.) * *this;
		return *this;
	}
	CGraphicsTransform& scale (const CPoint& p) { return scale (p.x, p.y); }
	// Degrees, clockwise on screen (y grows downwards).
	CGraphicsTransform& rotate (double angle)
	{
		// With y pointing down, rotate (90) maps (1, 0) to (0, 1).
		double rad = angle * M_PI / 180.;
		double c = std::cos (rad), s = std::sin (rad);
		*this = CGraphicsTransform (c, -s, s, c, 0., 0.) * *this;
		return *this;
	}
	// Moves the centre to the origin, rotates and moves it back: rotating (20, 10) by 90 about
	// (10, 10) gives (10, 20).
	CGraphicsTransform& rotate (double angle, const CPoint& center)
	{
		translate (-center.x, -center.y);
		rotate (angle);
		return translate (center.x, center.y);
	}
	// tan of the angle; near 90 degrees the factor grows without limit.
	CGraphicsTransform& skewX (double angle)
	{
		*this = CGraphicsTransform (1., std::tan (angle * M_PI / 180.), 0., 1., 0., 0.) * *this;
		return *this;
	}
	CGraphicsTransform& skewY (double angle)
	{
		*this = CGraphicsTransform (1., 0., std::tan (angle * M_PI / 180.), 1., 0., 0.) * *this;
		return *this;
	}

	// The exact comparison means rounding, as after rotating by 360, can leave a transform that is
	// not counted as the identity.
	bool isInvariant () const { return *this == CGraphicsTransform (); }

	void transform (CCoord& x, CCoord& y) const
	{
		// Both results are computed before assigning, since ny needs the original x.
		CCoord nx = m11 * x + m12 * y + dx;
		CCoord ny = m21 * x + m22 * y + dy;
		x = nx;
		y = ny;
	}
	CPoint& transform (CPoint& p) const
	{
		transform (p.x, p.y);
		return p;
	}
	// The bounding box of the transformed corners.
	CRect& transform (CRect& r) const
	{
		// All four corners are mapped because a rotation can move any one of them outward: (0, 0,
		// 10, 10) rotated by 90 gives (-10, 0, 0, 10).
		CPoint a = r.getTopLeft (), b = r.getTopRight (), c = r.getBottomLeft (),
		       d = r.getBottomRight ();
		transform (a);
		transform (b);
		transform (c);
		transform (d);
		r.left = std::min (std::min (a.x, b.x), std::min (c.x, d.x));
		r.right = std::max (std::max (a.x, b.x), std::max (c.x, d.x));
		r.top = std::min (std::min (a.y, b.y), std::min (c.y, d.y));
		r.bottom = std::max (std::max (a.y, b.y), std::max (c.y, d.y));
		return r;
	}
	CPoint transform (const CPoint& p) const
	{
		CPoint r (p);
		return transform (r);
	}
	CRect transform (const CRect& r) const
	{
		CRect c (r);
		return transform (c);
	}

	CGraphicsTransform inverse () const
	{
		// A zero determinant, as for scale (0, 1), has no inverse, and the identity is returned.
		double det = m11 * m22 - m12 * m21;
		if (det == 0.)
			return {};
		// The 2x2 part is inverted and the offset becomes minus the inverted part applied to the
		// old offset: x' = 2x + 10 inverts to m11 0.5 and dx -5.
		CGraphicsTransform r (m22 / det, -m12 / det, -m21 / det, m11 / det, 0., 0.);
		r.dx = -(r.m11 * dx + r.m12 * dy);
		r.dy = -(r.m21 * dx + r.m22 * dy);
		return r;
	}

	// (a * b) applies b first, then a.
	CGraphicsTransform operator* (const CGraphicsTransform& t) const
	{
		// Standard composition of the 2x2 parts; the offset of t goes through this matrix before
		// this offset is added.
		return CGraphicsTransform (m11 * t.m11 + m12 * t.m21, m11 * t.m12 + m12 * t.m22,
		                           m21 * t.m11 + m22 * t.m21, m21 * t.m12 + m22 * t.m22,
		                           m11 * t.dx + m12 * t.dy + dx, m21 * t.dx + m22 * t.dy + dy);
	}
	// Same order as operator*: t applies first, then the existing transform.
	CGraphicsTransform& operator*= (const CGraphicsTransform& t) { return *this = *this * t; }

	bool operator== (const CGraphicsTransform& t) const
	{
		return m11 == t.m11 && m12 == t.m12 && m21 == t.m21 && m22 == t.m22 && dx == t.dx &&
		       dy == t.dy;
	}
	bool operator!= (const CGraphicsTransform& t) const { return !(*this == t); }
};

} // namespace VSTGUI
