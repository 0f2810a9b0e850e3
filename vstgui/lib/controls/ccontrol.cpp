/*
 * Provides the value-holding base for controls. Values are clamped to [min, max] and can be mapped
 * to and from 0..1. Changes are reported to the main listener and then to the registered
 * sub-listeners. Edit brackets nest through a counter, and only the outermost begin and end reach
 * the listeners and the frame. Dirty state compares the value with oldValue, which is snapshotted
 * whenever the view is marked clean.
 */
#include "ccontrol.h"

#include "../cframe.h"
#include <algorithm>

namespace VSTGUI
{

// Default reset gesture: a left click whose modifiers are exactly Control, so holding any extra
// modifier does not match.
CControl::CheckDefaultValueEventFuncT CControl::CheckDefaultValueEventFunc =
    [] (CControl*, const CButtonState& button)
{ return button.isLeftButton () && button.getModifierState () == kControl; };

CControl::CControl (const CRect& size, IControlListener* listener, int32_t tag,
                    CBitmap* pBackground)
    : CView (size), listener (listener), tag (tag)
{
	setBackground (pBackground);
	setWantsFocus (true);
}

CControl::CControl (const CControl& c)
    : CView (c), listener (c.listener), tag (c.tag), value (c.value), oldValue (c.oldValue),
      defaultValue (c.defaultValue), vmin (c.vmin), vmax (c.vmax), wheelInc (c.wheelInc)
{
}

void CControl::setValue (float val)
{
	if (val < getMin ())
		val = getMin ();
	else if (val > getMax ())
		val = getMax ();
	if (val != value)
		value = val;
}

void CControl::setValueNormalized (float val)
{
	// Example: min 0, max 10 and val 1.3 clamp to 1, which gives a value of 10.
	val = std::clamp (val, 0.f, 1.f);
	setValue (getMin () + val * getRange ());
}

float CControl::getValueNormalized () const
{
	float range = getRange ();
	// A zero range returns 0 instead of dividing by zero.
	if (range == 0.f)
		return 0.f;
	return (getValue () - getMin ()) / range;
}

void CControl::valueChanged ()
{
	if (listener)
		listener->valueChanged (this);
	// The loop walks a copy of the list, so a callback may unregister listeners. The find then
	// skips any listener removed during the loop.
	auto subs = subListeners;
	for (auto& sub : subs)
	{
		if (std::find (subListeners.begin (), subListeners.end (), sub) != subListeners.end ())
			sub->valueChanged (this);
	}
}

void CControl::bounceValue ()
{
	// The check uses exact equality with max; any other value, including min, goes to max.
	setValue (getValue () == getMax () ? getMin () : getMax ());
}

void CControl::setTag (int32_t val)
{
	if (listener)
		listener->controlTagWillChange (this);
	tag = val;
	if (listener)
		listener->controlTagDidChange (this);
}

void CControl::beginEdit ()
{
	// Only the first of nested begins notifies; the rest only raise the count.
	if (++editing != 1)
		return;
	if (listener)
		listener->controlBeginEdit (this);
	auto subs = subListeners;
	for (auto& sub : subs)
		sub->controlBeginEdit (this);
	if (auto frame = getFrame ())
		frame->beginEdit (tag);
}

void CControl::endEdit ()
{
	// An end with no open edit is ignored. The frame is told first here, the reverse of
	// beginEdit's order.
	if (editing == 0 || --editing != 0)
		return;
	if (auto frame = getFrame ())
		frame->endEdit (tag);
	if (listener)
		listener->controlEndEdit (this);
	auto subs = subListeners;
	for (auto& sub : subs)
		sub->controlEndEdit (this);
}

void CControl::registerControlListener (IControlListener* l)
{
	// Null and already registered listeners are not added.
	if (l && std::find (subListeners.begin (), subListeners.end (), l) == subListeners.end ())
		subListeners.push_back (l);
}

void CControl::unregisterControlListener (IControlListener* l)
{
	subListeners.erase (std::remove (subListeners.begin (), subListeners.end (), l),
	                    subListeners.end ());
}

bool CControl::isDirty () const
{
	return oldValue != value || CView::isDirty ();
}

void CControl::setDirty (bool val)
{
	CView::setDirty (val);
	// Marking the view clean records the drawn value, so isDirty stays false until the value
	// changes again.
	if (!val)
		oldValue = value;
}

bool CControl::checkDefaultValue (const CButtonState& button)
{
	if (!CheckDefaultValueEventFunc || !CheckDefaultValueEventFunc (this, button))
		return false;
	// The reset runs inside an edit bracket, so listeners see begin, change and end.
	beginEdit ();
	setValue (getDefaultValue ());
	valueChanged ();
	endEdit ();
	invalid ();
	return true;
}

} // namespace VSTGUI
