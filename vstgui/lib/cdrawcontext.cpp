/*
 * Keeps the drawing state that views share (colours, line style and width, font, draw mode, clip
 * rectangle, global alpha) and leaves the drawing primitives to a platform subclass. Beside the
 * current state it holds a stack of saved states and a separate stack of transforms. The
 * constructor seeds the transform stack with the identity and the clip with the whole surface;
 * init then sets the default colours and font. Clip rectangles are stored in surface coordinates:
 * setClipRect maps through the current transform and getClipRect maps back through its inverse.
 * Text calls check for a missing string or font before handing over to the platform hooks.
 */
#include "cdrawcontext.h"

#include "platform/platformfactory.h"

namespace VSTGUI
{

// pushed records whether anything was pushed, so the destructor pops only then; an identity
// transform pushes nothing and nested scopes stay balanced.
CDrawContext::Transform::Transform (CDrawContext& context, const CGraphicsTransform& transformation)
    : context (context), pushed (!transformation.isInvariant ())
{
	if (pushed)
		context.pushTransform (transformation);
}

CDrawContext::Transform::~Transform () noexcept
{
	if (pushed)
		context.popTransform ();
}

CDrawContext::CDrawContext (const CRect& surfaceRect) : surfaceRect (surfaceRect)
{
	// getCurrentTransform reads top(), so the stack must never be empty; popTransform leaves this
	// bottom identity in place.
	transformStack.push (CGraphicsTransform ());
	currentState.clipRect = surfaceRect;
}

void CDrawContext::init ()
{
	setFrameColor (kWhiteCColor);
	setLineStyle (kLineSolid);
	setLineWidth (1);
	setFillColor (kBlackCColor);
	setFontColor (kWhiteCColor);
	setFont (kSystemFont);
	setDrawMode (kAliasing);
	setGlobalAlpha (1.f);
	currentState.clipRect = surfaceRect;
}

void CDrawContext::setLineStyle (const CLineStyle& style)
{
	currentState.lineStyle = style;
}
void CDrawContext::setLineWidth (CCoord width)
{
	currentState.frameWidth = width;
}
void CDrawContext::setDrawMode (CDrawMode mode)
{
	currentState.drawMode = mode;
}
void CDrawContext::setFillColor (const CColor& color)
{
	currentState.fillColor = color;
}
void CDrawContext::setFrameColor (const CColor& color)
{
	currentState.frameColor = color;
}
void CDrawContext::setFontColor (const CColor& color)
{
	currentState.fontColor = color;
}
void CDrawContext::setGlobalAlpha (float newAlpha)
{
	currentState.globalAlpha = newAlpha;
}

// Size 0 and a negative style mean keep the font's own values; otherwise a copy is changed, so
// shared built-in fonts stay untouched. setFont (kNormalFont, 20) stores an Arial copy of size 20
// and style 0.
void CDrawContext::setFont (const CFontRef font, const CCoord& size, const int32_t& style)
{
	if (!font)
		return;
	if (size == 0 && style < 0)
	{
		currentState.font = font;
		return;
	}
	auto copy = makeOwned<CFontDesc> (*font);
	if (size != 0)
		copy->setSize (size);
	if (style >= 0)
		copy->setStyle (style);
	currentState.font = copy.get ();
}

void CDrawContext::setClipRect (const CRect& clip)
{
	// With translate (10, 20) current, a clip of (0, 0, 100, 50) is stored as (10, 20, 110, 70);
	// normalize puts the edges back in order when a negative scale swaps them.
	currentState.clipRect = getCurrentTransform ().transform (clip);
	currentState.clipRect.normalize ();
}

CRect& CDrawContext::getClipRect (CRect& clip) const
{
	// inverse returns the identity for a singular transform, and the stored rectangle is then
	// returned unchanged.
	clip = getCurrentTransform ().inverse ().transform (currentState.clipRect);
	clip.normalize ();
	return clip;
}

void CDrawContext::resetClipRect ()
{
	currentState.clipRect = surfaceRect;
}

void CDrawContext::saveGlobalState ()
{
	globalStatesStack.push (currentState);
}

void CDrawContext::restoreGlobalState ()
{
	// A restore with nothing saved does nothing, so extra restores leave the state untouched.
	if (globalStatesStack.empty ())
		return;
	currentState = globalStatesStack.top ();
	globalStatesStack.pop ();
}

void CDrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign,
                               bool antialias)
{
	// An empty string or no font draws nothing; getStringWidth below checks only for null, so an
	// empty string is still measured.
	if (!string || !*string || !currentState.font)
		return;
	platformDrawString (string, rect, hAlign, antialias);
}

void CDrawContext::drawString (UTF8StringPtr string, const CPoint& position, bool antialias)
{
	if (!string || !*string || !currentState.font)
		return;
	platformDrawStringAt (string, position, antialias);
}

CCoord CDrawContext::getStringWidth (UTF8StringPtr string)
{
	if (!string || !currentState.font)
		return 0.;
	return getPlatformStringWidth (*currentState.font, string);
}

void CDrawContext::pushTransform (const CGraphicsTransform& transformation)
{
	// The new transform is applied first, then those already pushed: with translate (10, 0) below
	// and scale (2, 2) pushed, (5, 5) maps to (10, 10) and then (20, 10).
	transformStack.push (transformStack.top () * transformation);
}

void CDrawContext::popTransform ()
{
	// The bottom entry is the identity and stays.
	if (transformStack.size () > 1)
		transformStack.pop ();
}

const CGraphicsTransform& CDrawContext::getCurrentTransform () const
{
	return transformStack.top ();
}

} // namespace VSTGUI
