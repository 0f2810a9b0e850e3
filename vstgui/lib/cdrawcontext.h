// The drawing surface views draw on; a platform class implements the primitives.
#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cfont.h"
#include "cgraphicstransform.h"
#include "clinestyle.h"
#include "crect.h"
#include "vstguifwd.h"
#include <stack>
#include <utility>
#include <vector>

namespace VSTGUI
{

// Constructor and destructor are protected, so instances come only from platform subclasses and
// are not deleted directly.
class CDrawContext : public AtomicReferenceCounted
{
public:
	using LinePair = std::pair<CPoint, CPoint>;
	using LineList = std::vector<LinePair>;
	using PointList = std::vector<CPoint>;

	// Pushes a transform for its lifetime (nothing when it is the identity).
	struct Transform
	{
		// Pushes the given transform onto the context in the constructor and pops it in the
		// destructor, so a scope's transform ends with the scope.
		Transform (CDrawContext& context, const CGraphicsTransform& transformation);
		~Transform () noexcept;
		// Copying is deleted because a copy would pop the same push a second time.
		Transform (const Transform&) = delete;
		Transform& operator= (const Transform&) = delete;

	private:
		// The context must outlive this object, since the destructor pops through the reference.
		CDrawContext& context;
		bool pushed;
	};

	// A subclass that overrides drawLine (LinePair) hides this overload unless it brings it back
	// with a using declaration.
	inline void drawLine (const CPoint& start, const CPoint& end)
	{
		drawLine (std::make_pair (start, end));
	}
	virtual void drawLine (const LinePair& line) = 0;
	virtual void drawLines (const LineList& lines) = 0;
	virtual void drawPolygon (const PointList& polygonPointList,
	                          const CDrawStyle drawStyle = kDrawStroked) = 0;
	virtual void drawRect (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
	// Angles in degrees, clockwise from the positive x axis.
	virtual void drawArc (const CRect& rect, const float startAngle1, const float endAngle2,
	                      const CDrawStyle drawStyle = kDrawStroked) = 0;
	virtual void drawEllipse (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
	virtual void drawPoint (const CPoint& point, const CColor& color) = 0;
	virtual void drawBitmap (CBitmap* bitmap, const CRect& dest,
	                         const CPoint& offset = CPoint (0, 0), float alpha = 1.f) = 0;
	virtual void clearRect (const CRect& rect) = 0;

	// The getters read currentState, so a subclass that overrides a setter should still call the
	// base for getters and saved states to stay in step.
	virtual void setLineStyle (const CLineStyle& style);
	const CLineStyle& getLineStyle () const { return currentState.lineStyle; }
	virtual void setLineWidth (CCoord width);
	CCoord getLineWidth () const { return currentState.frameWidth; }
	virtual void setDrawMode (CDrawMode mode);
	CDrawMode getDrawMode () const { return currentState.drawMode; }

	virtual void setFillColor (const CColor& color);
	CColor getFillColor () const { return currentState.fillColor; }
	virtual void setFrameColor (const CColor& color);
	CColor getFrameColor () const { return currentState.frameColor; }
	virtual void setFontColor (const CColor& color);
	CColor getFontColor () const { return currentState.fontColor; }
	// The defaults 0 and -1 keep the size and style of the given font.
	virtual void setFont (const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
	CFontRef getFont () const { return currentState.font; }

	// Clip rectangle in the current (transformed) coordinates.
	virtual void setClipRect (const CRect& clip);
	// Fills and returns the caller's rectangle, mapped back into the current coordinates.
	CRect& getClipRect (CRect& clip) const;
	virtual void resetClipRect ();

	virtual void setGlobalAlpha (float newAlpha);
	float getGlobalAlpha () const { return currentState.globalAlpha; }

	virtual void saveGlobalState ();
	virtual void restoreGlobalState ();

	void drawString (UTF8StringPtr string, const CRect& rect,
	                 const CHoriTxtAlign hAlign = kCenterText, bool antialias = true);
	// Draws with the text's baseline starting at position.
	void drawString (UTF8StringPtr string, const CPoint& position, bool antialias = true);
	CCoord getStringWidth (UTF8StringPtr string);

	void pushTransform (const CGraphicsTransform& transformation);
	void popTransform ();
	// Never empty: the identity pushed at construction is never popped.
	const CGraphicsTransform& getCurrentTransform () const;

	virtual double getScaleFactor () const { return 1.; }
	// The size of one device pixel: a scale factor of 2 gives 0.5.
	CCoord getHairlineSize () const { return 1. / getScaleFactor (); }
	// Unlike getClipRect, this is in surface coordinates with no transform applied.
	const CRect& getAbsoluteClipRect () const { return currentState.clipRect; }
	const CRect& getSurfaceRect () const { return surfaceRect; }

	virtual void beginDraw () {}
	virtual void endDraw () {}

protected:
	// The constructor does not call init, so colours stay transparent, the width 0 and the font
	// null until init runs.
	explicit CDrawContext (const CRect& surfaceRect);
	~CDrawContext () noexcept override = default;

	// Resets the state to the defaults: white frame, black fill, width 1, solid, system font.
	virtual void init ();

	// Text drawing of the platform; the default draws nothing.
	virtual void platformDrawString (UTF8StringPtr /*string*/, const CRect& /*rect*/,
	                                 CHoriTxtAlign /*hAlign*/, bool /*antialias*/)
	{
	}
	virtual void platformDrawStringAt (UTF8StringPtr /*string*/, const CPoint& /*baseline*/,
	                                   bool /*antialias*/)
	{
	}

	// Everything saveGlobalState copies; transforms live on their own stack, so restoreGlobalState
	// does not undo pushTransform.
	struct CDrawContextState
	{
		// Copying the state for the saved stack shares this font object instead of duplicating it.
		SharedPointer<CFontDesc> font;
		CColor frameColor{kTransparentCColor};
		CColor fillColor{kTransparentCColor};
		CColor fontColor{kTransparentCColor};
		CCoord frameWidth{0.};
		// Kept in surface coordinates, whatever transform is current.
		CRect clipRect;
		CLineStyle lineStyle{kLineSolid};
		CDrawMode drawMode{kAliasing};
		float globalAlpha{1.f};
	};

	const CDrawContextState& getCurrentState () const { return currentState; }

private:
	CDrawContextState currentState;
	std::stack<CDrawContextState> globalStatesStack;
	// Each entry is already composed with all below it, so top() is the full current transform.
	std::stack<CGraphicsTransform> transformStack;
	// Fixed at construction; init and resetClipRect set the clip back to it.
	CRect surfaceRect;
};

} // namespace VSTGUI
