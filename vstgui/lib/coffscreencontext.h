// A draw context that draws into a bitmap.
#pragma once

#include "cbitmap.h"
#include "cdrawcontext.h"

namespace VSTGUI
{

class COffscreenContext : public CDrawContext
{
public:
	// A transparent surface of size view units at scaleFactor device pixels per unit.
	static SharedPointer<COffscreenContext> create (const CPoint& size, double scaleFactor = 1.);

	CBitmap* getBitmap () const { return bitmap; }
	CCoord getWidth () const { return getSurfaceRect ().getWidth (); }
	CCoord getHeight () const { return getSurfaceRect ().getHeight (); }

protected:
	explicit COffscreenContext (const CRect& surfaceRect) : CDrawContext (surfaceRect) {}
	explicit COffscreenContext (CBitmap* bitmap);

	SharedPointer<CBitmap> bitmap;
};

} // namespace VSTGUI
