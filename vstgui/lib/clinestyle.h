// Line cap, join and dash pattern.
#pragma once

#include "vstguibase.h"
#include <vector>

namespace VSTGUI
{

// A value type for line cap, join, dash phase and dash lengths; equality compares every field.
class CLineStyle
{
public:
	using CoordVector = std::vector<CCoord>;

	enum LineCap
	{
		kLineCapButt = 0,
		kLineCapRound,
		kLineCapSquare
	};
	enum LineJoin
	{
		kLineJoinMiter = 0,
		kLineJoinRound,
		kLineJoinBevel
	};

	// The defaults give a butt cap, a miter join and no dashes, so a default-constructed style
	// equals kLineSolid.
	CLineStyle (LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.,
	            const CoordVector& dashLengths = {})
	    : cap (cap), join (join), dashPhase (dashPhase), dashLengths (dashLengths)
	{
	}

	LineCap getLineCap () const { return cap; }
	LineJoin getLineJoin () const { return join; }
	CCoord getDashPhase () const { return dashPhase; }
	const CoordVector& getDashLengths () const { return dashLengths; }
	// The non-const overload lets a caller edit the dash pattern in place; there is no other
	// setter for it.
	CoordVector& getDashLengths () { return dashLengths; }
	// The vector size cast to uint32_t.
	uint32_t getDashCount () const { return static_cast<uint32_t> (dashLengths.size ()); }

	void setLineCap (LineCap c) { cap = c; }
	void setLineJoin (LineJoin j) { join = j; }
	void setDashPhase (CCoord p) { dashPhase = p; }

	// The whole dash vector is compared, so equal patterns with different phases are not equal.
	bool operator== (const CLineStyle& o) const
	{
		return cap == o.cap && join == o.join && dashPhase == o.dashPhase &&
		       dashLengths == o.dashLengths;
	}
	bool operator!= (const CLineStyle& o) const { return !(*this == o); }

private:
	LineCap cap;
	LineJoin join;
	CCoord dashPhase;
	CoordVector dashLengths;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

} // namespace VSTGUI
