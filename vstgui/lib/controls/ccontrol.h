// A view with a value: tag, range, default, listener and edit brackets.
#pragma once

#include "../cview.h"
#include "icontrollistener.h"
#include <functional>
#include <vector>

namespace VSTGUI
{

class CControl : public CView
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
	          CBitmap* pBackground = nullptr);
	CControl (const CControl& c);

	void draw (CDrawContext* pContext) override = 0;

	// Clamped to [min, max].
	virtual void setValue (float val);
	virtual float getValue () const { return value; }
	virtual void setValueNormalized (float val);
	virtual float getValueNormalized () const;
	virtual void setMin (float val) { vmin = val; }
	virtual float getMin () const { return vmin; }
	virtual void setMax (float val) { vmax = val; }
	virtual float getMax () const { return vmax; }
	float getRange () const { return getMax () - getMin (); }
	virtual void setOldValue (float val) { oldValue = val; }
	virtual float getOldValue () const { return oldValue; }
	virtual void setDefaultValue (float val) { defaultValue = val; }
	virtual float getDefaultValue () const { return defaultValue; }
	virtual void setWheelInc (float val) { wheelInc = val; }
	virtual float getWheelInc () const { return wheelInc; }

	// Tells the listener, then the sub-listeners.
	virtual void valueChanged ();
	// Sets the value to the min (when at max) or max, for two-state controls.
	virtual void bounceValue ();

	virtual void setTag (int32_t val);
	virtual int32_t getTag () const { return tag; }

	// Nested; the first begin and the last end tell the listeners and the frame.
	virtual void beginEdit ();
	virtual void endEdit ();
	bool isEditing () const { return editing > 0; }

	virtual IControlListener* getListener () const { return listener; }
	virtual void setListener (IControlListener* l) { listener = l; }
	void registerControlListener (IControlListener* listener);
	void unregisterControlListener (IControlListener* listener);

	bool isDirty () const override;
	void setDirty (bool val = true) override;

	// A left click with this modifier resets the control to its default value.
	using CheckDefaultValueEventFuncT = std::function<bool (CControl*, const CButtonState&)>;
	static CheckDefaultValueEventFuncT CheckDefaultValueEventFunc;
	inline static int32_t kZoomModifier = kShift;

	CLASS_METHODS_VIRTUAL (CControl, CView)

protected:
	~CControl () noexcept override = default;
	// Resets to the default when the buttons ask for it; true if it did.
	bool checkDefaultValue (const CButtonState& button);

	IControlListener* listener;
	int32_t tag;
	float value{0.f};
	float oldValue{1.f};
	float defaultValue{0.5f};
	float vmin{0.f};
	float vmax{1.f};
	float wheelInc{0.1f};

private:
	std::vector<IControlListener*> subListeners;
	int32_t editing{0};
};

} // namespace VSTGUI
