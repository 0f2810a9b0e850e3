// The root container of a window: scale factor, idle redrawing and the link to the editor.
#pragma once

#include "cviewcontainer.h"
#include "iscalefactorchangedlistener.h"
#include "platform/iplatformframe.h"
#include <vector>

namespace VSTGUI
{

class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () noexcept = default;
	virtual void doIdleStuff () {}
	virtual int32_t getKnobMode () const { return -1; }
	virtual void beginEdit (int32_t /*index*/) {}
	virtual void endEdit (int32_t /*index*/) {}
	virtual bool beforeSizeChange (const CRect& /*newSize*/, const CRect& /*oldSize*/)
	{
		return true;
	}
	virtual CFrame* getFrame () const { return frame; }

protected:
	VSTGUIEditorInterface () = default;
	CFrame* frame{nullptr};
};

class CFrame final : public CViewContainer, public IPlatformFrameCallback
{
public:
	CFrame (const CRect& size, VSTGUIEditorInterface* pEditor);

	// Opens the frame in a parent window. Without a window (or without a windowing layer)
	// the frame opens on its own: its views are attached and it draws only when asked.
	bool open (void* pSystemWindow, PlatformType systemWindowType = PlatformType::kDefaultNative,
	           IPlatformFrameConfig* config = nullptr);
	// Removes every view and gives up the creator's reference.
	void close ();

	// Redraws the views marked dirty (does nothing while views invalidate immediately).
	void idle ();

	bool setZoom (double zoomFactor);
	double getZoom () const { return zoom; }
	// The platform's scale factor times the zoom.
	double getScaleFactor () const { return platformScaleFactor * zoom; }

	void registerScaleFactorChangedListener (IScaleFactorChangedListener* listener);
	void unregisterScaleFactorChangedListener (IScaleFactorChangedListener* listener);
	void registerScaleFactorChangedListeneer (IScaleFactorChangedListener* listener)
	{
		registerScaleFactorChangedListener (listener);
	}
	void unregisterScaleFactorChangedListeneer (IScaleFactorChangedListener* listener)
	{
		unregisterScaleFactorChangedListener (listener);
	}

	bool setSize (CCoord width, CCoord height);
	bool getSize (CRect& outSize) const;
	bool getSize (CRect* pSize) const { return pSize ? getSize (*pSize) : false; }
	void setViewSize (const CRect& rect, bool invalid = true) override;

	VSTGUIEditorInterface* getEditor () const override { return editor; }
	IPlatformFrame* getPlatformFrame () const { return platformFrame; }
	void enableTooltips (bool /*state*/, uint32_t /*delayTimeInMs*/ = 1000) {}

	void beginEdit (int32_t index);
	void endEdit (int32_t index);

	void invalidRect (const CRect& rect) override;
	void invalid () override { invalidRect (getViewSize ()); }
	bool removed (CView* parent) override;

	void addIdleView (CView* view);
	void removeIdleView (CView* view);

	// Focus: whether the frame has the keyboard focus, as the host's window system tells.
	void onActivate (bool state) { active = state; }
	bool isActive () const { return active; }
	// Whether the window holding the frame is the active window.
	bool isWindowActive () const { return windowActive; }

	// IPlatformFrameCallback
	void platformDrawRect (CDrawContext* context, const CRect& rect) override;
	CMouseEventResult platformOnMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult platformOnMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult platformOnMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis,
	                           const float& distance, const CButtonState& buttons) override;
	void platformScaleFactorChanged (double newScaleFactor) override;
	void platformOnActivate (bool state) override { onActivate (state); }
	void platformOnWindowActivate (bool state) override { windowActive = state; }

	static int32_t kDefaultKnobMode;

private:
	~CFrame () noexcept override;
	void notifyScaleFactorChanged ();

	VSTGUIEditorInterface* editor;
	IPlatformFrame* platformFrame{nullptr};
	std::vector<IScaleFactorChangedListener*> scaleFactorListeners;
	std::vector<CView*> idleViews;
	double zoom{1.};
	double platformScaleFactor{1.};
	bool active{false};
	bool windowActive{false};
};

} // namespace VSTGUI
