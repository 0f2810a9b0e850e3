// A rotary control: drag or wheel to change the value; drawn as corona and handle.
#pragma once

#include "../ccolor.h"
#include "../clinestyle.h"
#include "ccontrol.h"

namespace VSTGUI
{

// kCircularMode sets the value from the pointer's angle, kRelativCircularMode changes it by angle
// relative to the grab point, and kLinearMode uses drag distance.
enum CKnobMode
{
	kCircularMode = 0,
	kRelativCircularMode,
	kLinearMode
};

// Turns mouse drags and vertical wheel steps into values and maps values to angles, but leaves
// drawing to subclasses.
class CKnobBase : public CControl
{
public:
	// Angles in radians, clockwise on screen from the positive x axis.
	virtual void setStartAngle (float val);
	float getStartAngle () const { return startAngle; }
	virtual void setRangeAngle (float val);
	float getRangeAngle () const { return rangeAngle; }
	virtual void setZoomFactor (float val) { zoomFactor = val; }
	float getZoomFactor () const { return zoomFactor; }
	virtual void setInsetValue (CCoord val) { inset = val; }
	CCoord getInsetValue () const { return inset; }

	// The point on the knob's circle (inset by the inset value) for a value, in local coordinates.
	virtual void valueToPoint (CPoint& point) const;
	// The normalised value whose angle points at a local point; clamped to the range.
	virtual float valueFromPoint (CPoint& point) const;

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;

protected:
	CKnobBase (const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);
	CKnobBase (const CKnobBase&) = default;
	~CKnobBase () noexcept override = default;
	// Returns the editor's knob mode when it is non-negative, or else the frame default.
	int32_t knobMode () const;

	// Angle of the minimum value, in radians.
	float startAngle;
	// Clockwise sweep from minimum to maximum; zero or negative makes valueFromPoint return 0.
	float rangeAngle;
	// Enlarges the linear drag range and shrinks wheel steps while kZoomModifier is held.
	float zoomFactor{1.5f};
	// Shortens the radius used by valueToPoint and the vector handle.
	CCoord inset{3.};

private:
	// Snapshot of one drag, filled at mouse down.
	struct MouseState
	{
		bool active{false};
		CPoint firstPoint;
		// In linear mode, the normalised value at press time; in relative circular mode, the
		// offset between the value and the pointer's angle.
		float startValue{0.f};
		// The plain value at press time, restored by onMouseCancel.
		float entryValue{0.f};
		int32_t mode{kCircularMode};
		// Pixels of linear drag per whole range: 200, or 300 with the default zoom.
		float range{200.f};
		CButtonState buttons;
	} mouse;
};

// Adds drawing to CKnobBase: a background bitmap, a corona arc and a handle, chosen by DrawStyle
// bits.
class CKnob : public CKnobBase
{
public:
	enum DrawStyle
	{
		// With no bits set, the knob draws a vector line handle and no corona.
		kLegacyHandleLineDrawing = 0,
		kHandleCircleDrawing = 1 << 0,
		kCoronaDrawing = 1 << 1,
		// Fills the corona between the middle of the range and the value; it takes priority over
		// kCoronaInverted.
		kCoronaFromCenter = 1 << 2,
		// Fills the corona from the value to the end of the range.
		kCoronaInverted = 1 << 3,
		kCoronaLineDashDot = 1 << 4,
		kCoronaOutline = 1 << 5,
		kCoronaLineCapButt = 1 << 6,
		kSkipHandleDrawing = 1 << 7,
	};

	CKnob (const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
	       CBitmap* handle, const CPoint& offset = CPoint (0, 0),
	       int32_t drawStyle = kLegacyHandleLineDrawing);
	CKnob (const CKnob& knob);

	virtual void setDrawStyle (int32_t style);
	int32_t getDrawStyle () const { return drawStyle; }
	virtual void setCoronaColor (CColor color);
	CColor getCoronaColor () const { return coronaColor; }
	virtual void setCoronaInset (CCoord inset);
	CCoord getCoronaInset () const { return coronaInset; }
	virtual void setColorShadowHandle (CColor color);
	CColor getColorShadowHandle () const { return colorShadowHandle; }
	virtual void setColorHandle (CColor color);
	CColor getColorHandle () const { return colorHandle; }
	virtual void setHandleLineWidth (CCoord width);
	CCoord getHandleLineWidth () const { return handleLineWidth; }
	virtual void setCoronaOutlineWidthAdd (CCoord width);
	CCoord getCoronaOutlineWidthAdd () const { return coronaOutlineWidthAdd; }
	virtual void setCoronaDashDotLengths (const CLineStyle::CoordVector& lengths);
	const CLineStyle::CoordVector& getCoronaDashDotLengths () const { return coronaDashDotLengths; }
	virtual void setHandleBitmap (CBitmap* bitmap);
	CBitmap* getHandleBitmap () const { return pHandle; }

	void draw (CDrawContext* pContext) override;

	CLASS_METHODS (CKnob, CControl)

protected:
	~CKnob () noexcept override;
	void drawCorona (CDrawContext* pContext) const;
	void drawHandle (CDrawContext* pContext) const;
	void drawHandleBitmap (CDrawContext* pContext) const;

	// Source offset into the background bitmap.
	CPoint offset;
	int32_t drawStyle;
	CColor colorHandle{kWhiteCColor};
	CColor colorShadowHandle{kGreyCColor};
	CColor coronaColor{kWhiteCColor};
	CCoord handleLineWidth{1.};
	// Shrinks the corona rect on each side and, with kCoronaDrawing, limits the handle's length.
	CCoord coronaInset{0.};
	CCoord coronaOutlineWidthAdd{2.};
	// Dash pattern used only when kCoronaLineDashDot is set.
	CLineStyle::CoordVector coronaDashDotLengths{1.2, 0.1};
	// Holds one reference, released in the destructor or when the bitmap is replaced.
	CBitmap* pHandle{nullptr};
};

} // namespace VSTGUI
