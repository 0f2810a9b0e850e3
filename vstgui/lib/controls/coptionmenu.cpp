/*
 * Implements a menu control whose value is the index of the selected entry, counting separators.
 * It owns its entries, and copies clone them. popup adds a full-frame popup view to the frame and
 * keeps the menu alive with remember. popupDetached clears that state, runs the one-shot callback
 * and then calls forget. choose applies a user pick inside an edit bracket, and the wheel steps to
 * the next choosable entry. setValue rounds to an index and ignores values outside the entries.
 */
#include "coptionmenu.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include "../cframe.h"
#include "coptionmenupopupview.h"
#include <cmath>

namespace VSTGUI
{

COptionMenu::COptionMenu () : COptionMenu (CRect (0, 0, 0, 0), nullptr, -1) {}

COptionMenu::COptionMenu (const CRect& size, IControlListener* listener, int32_t tag,
                          CBitmap* background, CBitmap* bgWhenClick, const int32_t style)
    : CParamDisplay (size, background, style), bgWhenClick (bgWhenClick)
{
	setListener (listener);
	// The tag is assigned directly, so no tag-change notifications are sent during construction.
	this->tag = tag;
	setWantsFocus (true);
	if (bgWhenClick)
		bgWhenClick->remember ();
}

COptionMenu::COptionMenu (const COptionMenu& m) : CParamDisplay (m), bgWhenClick (m.bgWhenClick)
{
	for (auto& entry : m.entries)
		entries.push_back (owned (new CMenuItem (*entry)));
	if (bgWhenClick)
		bgWhenClick->remember ();
}

COptionMenu::~COptionMenu () noexcept
{
	if (bgWhenClick)
		bgWhenClick->forget ();
}

CMenuItem* COptionMenu::addEntry (CMenuItem* item, int32_t index)
{
	if (!item)
		return nullptr;
	auto entry = owned (item);
	// An index of -1 or any index past the end appends.
	if (index < 0 || index >= getNbEntries ())
		entries.push_back (entry);
	else
		entries.insert (entries.begin () + index, entry);
	setDirty ();
	return item;
}

CMenuItem* COptionMenu::addEntry (const UTF8String& title, int32_t index, int32_t itemFlags)
{
	// The title "-" produces a separator instead of a normal item.
	if (title == "-")
		return addSeparator (index);
	return addEntry (new CMenuItem (title, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator (int32_t index)
{
	return addEntry (new CMenuItem ("", CMenuItem::kSeparator), index);
}

bool COptionMenu::removeAllEntry ()
{
	entries.clear ();
	value = 0.f;
	setDirty ();
	return true;
}

bool COptionMenu::removeEntry (int32_t index)
{
	if (index < 0 || index >= getNbEntries ())
		return false;
	entries.erase (entries.begin () + index);
	// The value keeps its index. Example: with 3 entries and value 2, removing one sets it to the
	// new max of 1.
	if (value > getMax ())
		value = getMax ();
	setDirty ();
	return true;
}

CMenuItem* COptionMenu::getEntry (int32_t index) const
{
	if (index < 0 || index >= getNbEntries ())
		return nullptr;
	return entries[static_cast<size_t> (index)];
}

CMenuItem* COptionMenu::getCurrent () const
{
	return getEntry (getCurrentIndex (true));
}

int32_t COptionMenu::getCurrentIndex (bool countSeparator) const
{
	auto index = static_cast<int32_t> (value);
	if (countSeparator)
		return index;
	int32_t result = index;
	// Separators before the selection are subtracted. Example: entries [A, -, B] with value 2 give
	// 1.
	for (int32_t i = 0; i < index && i < getNbEntries (); ++i)
	{
		if (entries[static_cast<size_t> (i)]->isSeparator ())
			--result;
	}
	return result;
}

bool COptionMenu::setCurrent (int32_t index, bool countSeparator)
{
	if (!countSeparator)
	{
		// Maps an index that skips separators to a raw index. Example: [A, -, B] with index 1
		// gives raw index 2.
		int32_t seen = -1;
		for (int32_t i = 0; i < getNbEntries (); ++i)
		{
			if (!entries[static_cast<size_t> (i)]->isSeparator () && ++seen == index)
			{
				index = i;
				break;
			}
		}
	}
	if (index < 0 || index >= getNbEntries ())
		return false;
	value = static_cast<float> (index);
	setDirty ();
	return true;
}

bool COptionMenu::checkEntry (int32_t index, bool state)
{
	auto entry = getEntry (index);
	// Separators cannot carry a check mark.
	if (!entry || entry->isSeparator ())
		return false;
	entry->setChecked (state);
	return true;
}

void COptionMenu::setValue (float val)
{
	if (!std::isfinite (val))
		return;
	// The value rounds to the nearest index, so 1.6 selects entry 2. NaN, infinite and
	// out-of-range values leave the selection unchanged rather than clamping.
	auto index = static_cast<int32_t> (std::lround (val));
	if (index < 0 || index >= getNbEntries ())
		return;
	value = static_cast<float> (index);
}

float COptionMenu::getMax () const
{
	// An empty or one-entry menu has max 0.
	return getNbEntries () > 1 ? static_cast<float> (getNbEntries () - 1) : 0.f;
}

void COptionMenu::draw (CDrawContext* pContext)
{
	// bgWhenClick is only shown while the popup is open.
	drawBack (pContext, popupView ? bgWhenClick : nullptr);
	if (!(style & kNoTextStyle))
	{
		if (auto entry = getCurrent ())
			drawPlatformText (pContext, entry->getTitle ().data ());
	}
	setDirty (false);
}

bool COptionMenu::popup (const PopupCallback& callback)
{
	auto frame = getFrame ();
	// Popup is refused when the menu is not attached, a popup is already open, or there are no
	// entries.
	if (!frame || !isAttached () || popupView || getNbEntries () == 0)
		return false;
	CPoint topLeft (getViewSize ().getTopLeft ());
	// The popup view covers the whole frame, so the menu's rect is converted to frame coordinates.
	localToFrame (topLeft);
	CRect menuRect (topLeft, getViewSize ().getSize ());
	popupCallback = callback;
	popupView = new COptionMenuPopupView (
	    this, CRect (0, 0, frame->getWidth (), frame->getHeight ()), menuRect);
	remember (); // held while the popup is shown
	frame->addView (popupView);
	invalid ();
	return true;
}

void COptionMenu::choose (int32_t index)
{
	auto entry = getEntry (index);
	// Disabled entries, separators and titles cannot be chosen.
	if (!entry || !entry->isEnabled () || entry->isSeparator () || entry->isTitle ())
		return;
	beginEdit ();
	setValue (static_cast<float> (index));
	valueChanged ();
	endEdit ();
	invalid ();
}

void COptionMenu::closePopup ()
{
	if (!popupView)
		return;
	if (auto frame = popupView->getFrame ())
		frame->removeView (popupView, true);
}

void COptionMenu::popupDetached (CView* view)
{
	if (!popupView || view != popupView)
		return;
	// popupView is only cleared here, so popup() stays blocked until the popup view is detached.
	popupView = nullptr;
	invalid ();
	if (popupCallback)
	{
		// The callback is moved out and cleared before it runs, so it can open a new popup with a
		// new callback without that one being cleared.
		auto callback = std::move (popupCallback);
		popupCallback = nullptr;
		callback (this);
	}
	// This balances the remember in popup and can release the menu, so it comes last.
	forget ();
}

CMouseEventResult COptionMenu::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	popup ();
	// The popup view handles the rest of the interaction, so no move or up events are needed.
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COptionMenu::onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                           const CButtonState&)
{
	if (axis != kMouseWheelAxisY || distance == 0.f || getNbEntries () == 0)
		return false;
	// Scrolling with a positive distance moves toward lower indices.
	int32_t step = distance > 0 ? -1 : 1;
	int32_t index = static_cast<int32_t> (value);
	// The loop skips entries that cannot be chosen and stops at either end without wrapping. The
	// event counts as handled even when nothing changes.
	for (int32_t i = index + step; i >= 0 && i < getNbEntries (); i += step)
	{
		auto entry = entries[static_cast<size_t> (i)];
		if (entry->isEnabled () && !entry->isSeparator () && !entry->isTitle ())
		{
			choose (i);
			break;
		}
	}
	return true;
}

bool COptionMenu::removed (CView* parent)
{
	// A menu removed from its parent closes any open popup first.
	closePopup ();
	return CParamDisplay::removed (parent);
}

} // namespace VSTGUI
