/*
 * Implements rotary controls. CKnobBase maps the normalised value onto an arc that starts at
 * startAngle and sweeps rangeAngle radians clockwise on screen. It turns drags and vertical wheel
 * steps into new values. A drag keeps its state in mouse from onMouseDown until onMouseUp or
 * onMouseCancel, and cancel restores the value from before the drag. Drags work in three modes:
 * absolute angle, angle relative to the grab point, or linear distance. CKnob draws the background
 * bitmap, an optional corona arc, and either a handle bitmap or a vector handle. It holds a
 * reference to the handle bitmap.
 */
#include "cknob.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include "../cframe.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
constexpr float kPi = static_cast<float> (M_PI);
// Dragging this many pixels in linear mode covers the whole range.
constexpr float kLinearRange = 200.f; // pixels for the whole range in linear mode

float radToDeg (float rad)
{
	// Corona angles pass through this conversion before drawArc, which takes degrees here.
	return rad * 180.f / kPi;
}
} // namespace

CKnobBase::CKnobBase (const CRect& size, IControlListener* listener, int32_t tag,
                      CBitmap* background)
    : CControl (size, listener, tag, background), startAngle (3.f * kPi / 4.f),
      rangeAngle (3.f * kPi / 2.f)
{
}

void CKnobBase::setStartAngle (float val)
{
	startAngle = val;
	setDirty ();
}

void CKnobBase::setRangeAngle (float val)
{
	rangeAngle = val;
	setDirty ();
}

void CKnobBase::valueToPoint (CPoint& point) const
{
	// The radius uses only the width, so the circle assumes a square view.
	CCoord radius = getWidth () / 2. - inset;
	double angle = startAngle + getValueNormalized () * rangeAngle;
	point.x = getWidth () / 2. + std::cos (angle) * radius;
	// Example: a 40x40 knob with inset 3 has radius 17. At value 0.5 the angle is 3π/2, so the
	// point is (20, 3), at top centre.
	point.y = getHeight () / 2. + std::sin (angle) * radius;
}

float CKnobBase::valueFromPoint (CPoint& point) const
{
	double dx = point.x - getWidth () / 2.;
	double dy = point.y - getHeight () / 2.;
	// At the exact centre no angle exists, so the current value is kept.
	if (dx == 0. && dy == 0.)
		return getValueNormalized ();
	double angle = std::atan2 (dy, dx); // clockwise on screen
	// fmod keeps the sign of its input, so negative results are folded into [0, 2π).
	double fromStart = std::fmod (angle - startAngle, 2. * M_PI);
	if (fromStart < 0.)
		fromStart += 2. * M_PI;
	if (rangeAngle <= 0.f)
		return 0.f;
	if (fromStart <= rangeAngle)
		return static_cast<float> (fromStart / rangeAngle);
	// In the gap: the nearer end.
	double pastEnd = fromStart - rangeAngle;
	double beforeStart = 2. * M_PI - fromStart;
	// With the defaults the gap is π/2; a point in the gap snaps to whichever end of the arc is
	// closer in angle.
	return pastEnd < beforeStart ? 1.f : 0.f;
}

int32_t CKnobBase::knobMode () const
{
	if (auto editor = getEditor ())
	{
		int32_t mode = editor->getKnobMode ();
		// A negative editor mode means no override, so the frame's default is used.
		if (mode >= 0)
			return mode;
	}
	return CFrame::kDefaultKnobMode;
}

CMouseEventResult CKnobBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	if (checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	mouse.active = true;
	mouse.firstPoint = where;
	// entryValue is kept for cancel; startValue is the linear-mode base in 0..1.
	mouse.entryValue = getValue ();
	mouse.startValue = getValueNormalized ();
	mouse.mode = knobMode ();
	mouse.range = kLinearRange;
	if (buttons & kZoomModifier)
		mouse.range *= zoomFactor;
	mouse.buttons = buttons;
	beginEdit ();
	if (mouse.mode == kRelativCircularMode)
	{
		CPoint local (where);
		local.offsetInverse (getViewSize ().getTopLeft ());
		// Relative mode stores the offset between the value and the angle under the pointer, so
		// grabbing the knob does not make it jump.
		mouse.startValue = getValueNormalized () - valueFromPoint (local);
	}
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!mouse.active || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	float normalized;
	if (mouse.mode == kLinearMode)
	{
		// Up and right both increase the value. Example: dragging 50 pixels up adds 50 / 200 =
		// 0.25.
		CCoord diff = (mouse.firstPoint.y - where.y) + (where.x - mouse.firstPoint.x);
		normalized = mouse.startValue + static_cast<float> (diff) / mouse.range;
	}
	else
	{
		CPoint local (where);
		local.offsetInverse (getViewSize ().getTopLeft ());
		normalized = valueFromPoint (local);
		if (mouse.mode == kRelativCircularMode)
			normalized += mouse.startValue;
	}
	float before = getValue ();
	// Clamping matters because a relative offset or a long linear drag can leave 0..1.
	setValueNormalized (std::clamp (normalized, 0.f, 1.f));
	// Listeners are only told and the view only redrawn when the value actually changed.
	if (getValue () != before)
	{
		valueChanged ();
		invalid ();
	}
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseUp (CPoint&, const CButtonState&)
{
	if (!mouse.active)
		return kMouseEventNotHandled;
	mouse.active = false;
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseCancel ()
{
	if (!mouse.active)
		return kMouseEventNotHandled;
	mouse.active = false;
	// Cancelling puts back the value from before the drag and reports it.
	setValue (mouse.entryValue);
	valueChanged ();
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

bool CKnobBase::onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons)
{
	if (axis != kMouseWheelAxisY || distance == 0.f)
		return false;
	// Example: distance 1 with wheelInc 0.1 moves 0.1 of the range. With the zoom modifier it
	// moves 0.1 / 1.5 ≈ 0.067. setValueNormalized clamps the result.
	float step = distance * getWheelInc ();
	if (buttons & kZoomModifier)
		step /= zoomFactor;
	// Each wheel event forms its own edit bracket.
	beginEdit ();
	float before = getValue ();
	setValueNormalized (getValueNormalized () + step);
	if (getValue () != before)
	{
		valueChanged ();
		invalid ();
	}
	endEdit ();
	return true;
}

CKnob::CKnob (const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
              CBitmap* handle, const CPoint& offset, int32_t drawStyle)
    : CKnobBase (size, listener, tag, background), offset (offset), drawStyle (drawStyle)
{
	setHandleBitmap (handle);
}

CKnob::CKnob (const CKnob& k)
    : CKnobBase (k), offset (k.offset), drawStyle (k.drawStyle), colorHandle (k.colorHandle),
      colorShadowHandle (k.colorShadowHandle), coronaColor (k.coronaColor),
      handleLineWidth (k.handleLineWidth), coronaInset (k.coronaInset),
      coronaOutlineWidthAdd (k.coronaOutlineWidthAdd), coronaDashDotLengths (k.coronaDashDotLengths)
{
	// pHandle starts null in the copy, so this call takes the copy's own reference to the shared
	// bitmap.
	setHandleBitmap (k.pHandle);
}

CKnob::~CKnob () noexcept
{
	if (pHandle)
		pHandle->forget ();
}

void CKnob::setDrawStyle (int32_t style)
{
	drawStyle = style;
	setDirty ();
}

void CKnob::setCoronaColor (CColor color)
{
	coronaColor = color;
	setDirty ();
}

void CKnob::setCoronaInset (CCoord val)
{
	coronaInset = val;
	setDirty ();
}

void CKnob::setColorShadowHandle (CColor color)
{
	colorShadowHandle = color;
	setDirty ();
}

void CKnob::setColorHandle (CColor color)
{
	colorHandle = color;
	setDirty ();
}

void CKnob::setHandleLineWidth (CCoord width)
{
	handleLineWidth = width;
	setDirty ();
}

void CKnob::setCoronaOutlineWidthAdd (CCoord width)
{
	coronaOutlineWidthAdd = width;
	setDirty ();
}

void CKnob::setCoronaDashDotLengths (const CLineStyle::CoordVector& lengths)
{
	coronaDashDotLengths = lengths;
	setDirty ();
}

void CKnob::setHandleBitmap (CBitmap* bitmap)
{
	// The new bitmap is remembered before the old one is forgotten, and an unchanged bitmap
	// returns early.
	if (bitmap == pHandle)
		return;
	if (bitmap)
		bitmap->remember ();
	if (pHandle)
		pHandle->forget ();
	pHandle = bitmap;
	setDirty ();
}

void CKnob::draw (CDrawContext* pContext)
{
	if (auto background = getDrawBackground ())
		background->draw (pContext, getViewSize (), offset);
	// The draw mode and line styles set below are undone by the matching restore.
	pContext->saveGlobalState ();
	pContext->setDrawMode (kAntiAliasing | kNonIntegralMode);
	if (drawStyle & kCoronaDrawing)
		drawCorona (pContext);
	// A handle bitmap takes priority; kSkipHandleDrawing only suppresses the vector handle.
	if (pHandle)
		drawHandleBitmap (pContext);
	else if (!(drawStyle & kSkipHandleDrawing))
		drawHandle (pContext);
	pContext->restoreGlobalState ();
	setDirty (false);
}

void CKnob::drawCorona (CDrawContext* pContext) const
{
	CRect corona (getViewSize ());
	corona.inset (coronaInset, coronaInset);
	// An inset that consumes the whole view draws no corona.
	if (corona.getWidth () <= 0 || corona.getHeight () <= 0)
		return;
	CLineStyle line (drawStyle & kCoronaLineCapButt ? CLineStyle::kLineCapButt
	                                                : CLineStyle::kLineCapRound,
	                 CLineStyle::kLineJoinRound);
	float start = radToDeg (startAngle);
	float range = radToDeg (rangeAngle);
	if (drawStyle & kCoronaOutline)
	{
		pContext->setLineStyle (line);
		// The outline spans the full sweep, under the value arc. Its width is handleLineWidth plus
		// twice the add, so 1 + 2 × 2 = 5 by default.
		pContext->setLineWidth (handleLineWidth + coronaOutlineWidthAdd * 2.);
		pContext->setFrameColor (colorShadowHandle);
		pContext->drawArc (corona, start, start + range, kDrawStroked);
	}
	float value = getValueNormalized ();
	float from = 0.f, to = value;
	// From-centre mode takes priority over inverted. Example: value 0.2 from centre draws
	// 0.2..0.5, and inverted draws 0.2..1.
	if (drawStyle & kCoronaFromCenter)
	{
		from = std::min (0.5f, value);
		to = std::max (0.5f, value);
	}
	else if (drawStyle & kCoronaInverted)
	{
		from = value;
		to = 1.f;
	}
	// An empty arc, such as value 0 in plain mode or 0.5 from centre, is skipped.
	if (to <= from)
		return;
	if (drawStyle & kCoronaLineDashDot)
	{
		auto dashes = coronaDashDotLengths;
		// The dash pattern uses butt caps, replacing the round or butt choice made above.
		line = CLineStyle (CLineStyle::kLineCapButt, CLineStyle::kLineJoinRound, 0., dashes);
	}
	pContext->setLineStyle (line);
	pContext->setLineWidth (handleLineWidth);
	pContext->setFrameColor (coronaColor);
	// Example with default angles and value 0.5: the arc runs from 135 to 270 degrees.
	pContext->drawArc (corona, start + range * from, start + range * to, kDrawStroked);
}

void CKnob::drawHandle (CDrawContext* pContext) const
{
	CRect r (getViewSize ());
	CPoint centre = r.getCenter ();
	CCoord radius = getWidth () / 2. - inset;
	if (drawStyle & kCoronaDrawing)
		radius = std::min (radius, getWidth () / 2. - coronaInset - handleLineWidth * 1.5);
	if (radius <= 0.)
		return;
	double angle = startAngle + getValueNormalized () * rangeAngle;
	CPoint tip (centre.x + std::cos (angle) * radius, centre.y + std::sin (angle) * radius);
	// The handle line starts at 30% of the radius from the centre and runs to the tip.
	CPoint origin (centre.x + std::cos (angle) * radius * 0.3,
	               centre.y + std::sin (angle) * radius * 0.3);
	pContext->setLineStyle (CLineStyle (CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound));
	pContext->setLineWidth (handleLineWidth);
	if (drawStyle & kHandleCircleDrawing)
	{
		// The dot radius is at least 2. offset shifts dotRect down-right for the shadow and then
		// back for the handle on top.
		CCoord dot = std::max (handleLineWidth, 2.);
		CRect dotRect (tip.x - dot, tip.y - dot, tip.x + dot, tip.y + dot);
		pContext->setFillColor (colorShadowHandle);
		pContext->drawEllipse (dotRect.offset (1, 1), kDrawFilled);
		pContext->setFillColor (colorHandle);
		pContext->drawEllipse (dotRect.offset (-1, -1), kDrawFilled);
		return;
	}
	pContext->setFrameColor (colorShadowHandle);
	// The shadow line is drawn one unit down-right before the handle line, so the handle lies on
	// top.
	pContext->drawLine (origin + CPoint (1, 1), tip + CPoint (1, 1));
	pContext->setFrameColor (colorHandle);
	pContext->drawLine (origin, tip);
}

void CKnob::drawHandleBitmap (CDrawContext* pContext) const
{
	CPoint where;
	valueToPoint (where);
	CPoint size = pHandle->getSize ();
	// valueToPoint gives local coordinates, so they are moved into the parent's space and the
	// bitmap is centred on that point.
	CRect r (CPoint (getViewSize ().left + where.x - size.x / 2.,
	                 getViewSize ().top + where.y - size.y / 2.),
	         size);
	pHandle->draw (pContext, r);
}

} // namespace VSTGUI
