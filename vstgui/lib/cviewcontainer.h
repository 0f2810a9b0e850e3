// A view holding child views, drawn in order over its background.
#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cgraphicstransform.h"
#include "cview.h"
#include <vector>

namespace VSTGUI
{

// Owns its children through their reference counts and routes drawing, invalidation, attach state
// and mouse events to them. It translates points and rectangles between its parent's coordinates
// and its own local ones.
class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);
	// Copies the container and a copy of each child.
	CViewContainer (const CViewContainer& viewContainer);

	// Inserts before pBefore, or appends when pBefore is null or not a child; appending places the
	// view on top.
	virtual bool addView (CView* pView, CView* pBefore = nullptr);
	bool addView (CView* pView, const CRect& mouseableArea, bool mouseEnabled = true);
	// withForget releases the container's reference, so a caller that wants to reuse the view must
	// hold its own.
	virtual bool removeView (CView* pView, bool withForget = true);
	virtual bool removeAll (bool withForget = true);
	virtual bool changeViewZOrder (CView* view, uint32_t newIndex);
	virtual uint32_t getNbViews () const { return static_cast<uint32_t> (children.size ()); }
	virtual CView* getView (uint32_t index) const;
	bool isChild (CView* pView) const;
	bool isChild (CView* pView, bool deep) const;
	// where is in this container's parent coordinates; with deep set, the innermost visible view
	// containing the point is returned.
	virtual CView* getViewAt (const CPoint& where, bool deep = false) const;

	virtual void setBackgroundColor (const CColor& color);
	virtual CColor getBackgroundColor () const { return backgroundColor; }
	virtual void setBackgroundColorDrawStyle (CDrawStyle style);
	CDrawStyle getBackgroundColorDrawStyle () const { return backgroundColorDrawStyle; }
	virtual void setBackgroundOffset (const CPoint& p) { backgroundOffset = p; }
	const CPoint& getBackgroundOffset () const { return backgroundOffset; }

	// Disabling only stops setViewSize from moving children; their autosize flags are left as they
	// are.
	virtual void setAutosizingEnabled (bool state) { autosizingEnabled = state; }
	bool getAutosizingEnabled () const { return autosizingEnabled; }

	// Applied after the translation to the container's origin while drawing; setting it triggers
	// no redraw.
	void setTransform (const CGraphicsTransform& t) { transform = t; }
	const CGraphicsTransform& getTransform () const { return transform; }

	template <class V, class C> uint32_t getChildViewsOfType (C& result, bool deep = false) const;
	// Works on a copy of the list, so proc may add or remove children while iterating.
	template <typename Proc> void forEachChild (Proc proc) const
	{
		auto copy = children;
		for (auto& child : copy)
			proc (child);
	}

	void draw (CDrawContext* pContext) override;
	void drawRect (CDrawContext* pContext, const CRect& updateRect) override;
	virtual void drawBackgroundRect (CDrawContext* pContext, const CRect& updateRect);
	void setViewSize (const CRect& rect, bool invalid = true) override;
	void invalidRect (const CRect& rect) override;
	void setDirty (bool val = true) override;
	bool isDirty () const override;
	// Invalidates every dirty view below this container.
	virtual bool invalidateDirtyViews ();

	bool attached (CView* parent) override;
	bool removed (CView* parent) override;

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;

	CPoint& localToFrame (CPoint& point) const override;
	CPoint& frameToLocal (CPoint& point) const override;

	CViewContainer* asViewContainer () override { return this; }
	const CViewContainer* asViewContainer () const override { return this; }

	CLASS_METHODS (CViewContainer, CView)

protected:
	~CViewContainer () noexcept override;
	void drawChild (CDrawContext* pContext, CView* child, const CRect& updateRect);
	CView* getMouseDownView () const { return mouseDownView; }
	void setMouseDownView (CView* view);

	using ViewList = std::vector<CView*>;
	const ViewList& getChildren () const { return children; }

private:
	// Back-to-front order: later entries are drawn over earlier ones and get mouse events first.
	ViewList children;
	// The child that handled the last mouse-down and receives the following moves and mouse-up. It
	// holds no reference and is cleared when that child is removed.
	CView* mouseDownView{nullptr};
	CColor backgroundColor{kBlackCColor};
	CDrawStyle backgroundColorDrawStyle{kDrawFilledAndStroked};
	CPoint backgroundOffset;
	CGraphicsTransform transform;
	bool autosizingEnabled{true};
};

// Appends matches to result and returns result's full size, so prior contents count: with 2
// entries already present and 3 found, it returns 5. With deep set, it also descends into
// containers that themselves matched.
template <class V, class C>
uint32_t CViewContainer::getChildViewsOfType (C& result, bool deep) const
{
	for (auto& child : children)
	{
		if (auto v = dynamic_cast<V*> (child))
			result.push_back (v);
		if (deep)
		{
			if (auto container = child->asViewContainer ())
				container->template getChildViewsOfType<V> (result, true);
		}
	}
	return static_cast<uint32_t> (result.size ());
}

} // namespace VSTGUI
