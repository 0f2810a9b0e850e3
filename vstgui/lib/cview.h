// The base of every view: a rectangle in its parent's coordinates that draws itself.
#pragma once

#include "cbuttonstate.h"
#include "crect.h"
#include "vstguifwd.h"
#include <map>
#include <vector>

namespace VSTGUI
{

using CViewAttributeID = uint32_t;

// Counted base view whose rectangle, mouse area and attach state are read by CViewContainer for
// drawing, hit testing and event routing.
class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	CView (const CView& view);

	virtual void draw (CDrawContext* pContext);
	virtual void drawRect (CDrawContext* pContext, const CRect& updateRect);
	// updateRect is in the parent's coordinates, like size; a container skips any child for which
	// this returns false.
	virtual bool checkUpdate (const CRect& updateRect) const
	{
		return updateRect.rectOverlap (size);
	}

	virtual bool isDirty () const { return hasViewFlag (kDirty); }
	virtual void setDirty (bool val = true);
	// With true, setDirty(true) invalidates at once; with false it only marks the view and the
	// frame's idle redraws it.
	static bool kDirtyCallAlwaysOnMainThread;

	virtual void invalidRect (const CRect& rect);
	virtual void invalid ();

	const CRect& getViewSize () const { return size; }
	virtual void setViewSize (const CRect& rect, bool invalid = true);
	CCoord getWidth () const { return size.getWidth (); }
	CCoord getHeight () const { return size.getHeight (); }
	virtual CRect getVisibleViewSize () const;
	const CRect& getMouseableArea () const { return mouseableArea; }
	virtual void setMouseableArea (const CRect& rect) { mouseableArea = rect; }
	// Tests against mouseableArea rather than size, so the clickable region can differ from the
	// drawn one; the container passes points in its local coordinates.
	virtual bool hitTest (const CPoint& where, const CButtonState& buttons = -1);

	// Converts between this view's parent coordinates and the frame's.
	virtual CPoint& localToFrame (CPoint& point) const;
	virtual CPoint& frameToLocal (CPoint& point) const;

	// Each returns false without change when the view is already attached or already detached,
	// respectively.
	virtual bool attached (CView* parent);
	virtual bool removed (CView* parent);
	bool isAttached () const { return hasViewFlag (kIsAttached); }
	CView* getParentView () const { return parentView; }
	CFrame* getFrame () const { return parentFrame; }
	virtual VSTGUIEditorInterface* getEditor () const;

	virtual void setVisible (bool state);
	// A view with the visible flag but zero alpha counts as hidden, so containers neither draw it
	// nor route the mouse to it.
	bool isVisible () const { return hasViewFlag (kVisible) && alphaValue > 0.f; }
	virtual void setMouseEnabled (bool bEnable = true);
	bool getMouseEnabled () const { return hasViewFlag (kMouseEnabled); }
	virtual void setTransparency (bool val);
	bool getTransparency () const { return hasViewFlag (kTransparent); }
	virtual void setAlphaValue (float alpha);
	float getAlphaValue () const { return alphaValue; }
	virtual void setWantsFocus (bool state) { setViewFlag (kWantsFocus, state); }
	bool wantsFocus () const { return hasViewFlag (kWantsFocus); }
	virtual void setAutosizeFlags (int32_t flags) { autosizeFlags = flags; }
	int32_t getAutosizeFlags () const { return autosizeFlags; }

	virtual void setBackground (CBitmap* background);
	CBitmap* getBackground () const { return background; }
	virtual void setDisabledBackground (CBitmap* background);
	CBitmap* getDisabledBackground () const { return disabledBackground; }
	CBitmap* getDrawBackground () const;

	void setTooltipText (UTF8StringPtr text);

	bool setAttribute (const CViewAttributeID id, uint32_t inSize, const void* inData);
	bool getAttributeSize (const CViewAttributeID id, uint32_t& outSize) const;
	bool getAttribute (const CViewAttributeID id, uint32_t inSize, void* outData,
	                   uint32_t& outSize) const;
	bool removeAttribute (const CViewAttributeID id);

	virtual CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseCancel ();
	virtual bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	                      const CButtonState& buttons);

	// Called by the frame's idle while the view wants idle.
	virtual void onIdle () {}
	void setWantsIdle (bool state);
	bool wantsIdle () const { return hasViewFlag (kWantsIdle); }

	// Lets code tell a container from a leaf without dynamic_cast; containers override both to
	// return themselves.
	virtual CViewContainer* asViewContainer () { return nullptr; }
	virtual const CViewContainer* asViewContainer () const { return nullptr; }

	CMessageResult notify (CBaseObject* sender, IdStringPtr message) override;
	CLASS_METHODS (CView, CBaseObject)

protected:
	// Protected, so outside code cannot delete a view directly and must release it through its
	// reference count with forget.
	~CView () noexcept override;

	// Bits of viewFlags; the copy constructor drops kIsAttached and kDirty.
	enum ViewFlags
	{
		kMouseEnabled = 1 << 0,
		kTransparent = 1 << 1,
		kWantsFocus = 1 << 2,
		kIsAttached = 1 << 3,
		kVisible = 1 << 4,
		kDirty = 1 << 5,
		kWantsIdle = 1 << 6,
	};
	bool hasViewFlag (int32_t f) const { return (viewFlags & f) != 0; }
	void setViewFlag (int32_t f, bool state)
	{
		if (state)
			viewFlags |= f;
		else
			viewFlags &= ~f;
	}
	// These set the links directly, without the flag change or idle registration that attached and
	// removed perform.
	void setParentView (CView* parent) { parentView = parent; }
	void setParentFrame (CFrame* frame) { parentFrame = frame; }

private:
	// Frame of the view in its parent's local coordinates.
	CRect size;
	CRect mouseableArea;
	CView* parentView{nullptr};
	CFrame* parentFrame{nullptr};
	// Each non-null bitmap here holds one reference, taken by its setter and released by the
	// setter or the destructor.
	CBitmap* background{nullptr};
	CBitmap* disabledBackground{nullptr};
	// New views start mouse-enabled and visible, but not attached, dirty or wanting idle.
	int32_t viewFlags{kMouseEnabled | kVisible};
	int32_t autosizeFlags{kAutosizeNone};
	float alphaValue{1.f};
	// Raw bytes per attribute id; the setter copies the given data, so callers keep ownership of
	// their buffer.
	std::map<CViewAttributeID, std::vector<uint8_t>> attributes;
};

// Tooltip text attribute id, as upstream.
static constexpr CViewAttributeID kCViewTooltipAttribute = 0x63747470; // 'cttp'

} // namespace VSTGUI
