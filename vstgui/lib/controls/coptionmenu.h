// A menu of entries whose value is the chosen entry's index; shows the chosen entry's title.
#pragma once

#include "../cstring.h"
#include "cparamdisplay.h"
#include <functional>
#include <vector>

namespace VSTGUI
{

class CMenuItem : public CBaseObject
{
public:
	enum Flags
	{
		kNoFlags = 0,
		kDisabled = 1 << 0,
		kChecked = 1 << 1,
		kSeparator = 1 << 3,
		kTitle = 1 << 4
	};

	CMenuItem (const UTF8String& title, int32_t flags = kNoFlags, int32_t tag = -1)
	    : title (title), flags (flags), tag (tag)
	{
	}

	const UTF8String& getTitle () const { return title; }
	virtual void setTitle (const UTF8String& t) { title = t; }
	int32_t getTag () const { return tag; }
	virtual void setTag (int32_t t) { tag = t; }
	bool isEnabled () const { return !(flags & kDisabled); }
	virtual void setEnabled (bool state = true) { setFlag (kDisabled, !state); }
	bool isChecked () const { return (flags & kChecked) != 0; }
	virtual void setChecked (bool state = true) { setFlag (kChecked, state); }
	bool isSeparator () const { return (flags & kSeparator) != 0; }
	bool isTitle () const { return (flags & kTitle) != 0; }
	virtual void setIsTitle (bool state = true) { setFlag (kTitle, state); }

	CLASS_METHODS (CMenuItem, CBaseObject)

private:
	void setFlag (int32_t flag, bool state)
	{
		if (state)
			flags |= flag;
		else
			flags &= ~flag;
	}
	UTF8String title;
	int32_t flags;
	int32_t tag;
};

class COptionMenu : public CParamDisplay
{
public:
	enum Style
	{
		kPopupStyle = 1 << 11,
		kCheckStyle = 1 << 12,
		kMultipleCheckStyle = 1 << 13
	};

	using PopupCallback = std::function<void (COptionMenu*)>;

	COptionMenu ();
	COptionMenu (const CRect& size, IControlListener* listener, int32_t tag,
	             CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr,
	             const int32_t style = 0);
	COptionMenu (const COptionMenu& menu);

	virtual CMenuItem* addEntry (CMenuItem* item, int32_t index = -1);
	virtual CMenuItem* addEntry (const UTF8String& title, int32_t index = -1,
	                             int32_t itemFlags = CMenuItem::kNoFlags);
	virtual CMenuItem* addSeparator (int32_t index = -1);
	virtual bool removeAllEntry ();
	virtual bool removeEntry (int32_t index);
	virtual int32_t getNbEntries () const { return static_cast<int32_t> (entries.size ()); }
	virtual CMenuItem* getEntry (int32_t index) const;
	virtual CMenuItem* getCurrent () const;
	virtual int32_t getCurrentIndex (bool countSeparator = false) const;
	virtual bool setCurrent (int32_t index, bool countSeparator = true);
	virtual bool checkEntry (int32_t index, bool state);

	// Shows the kit's popup list over the frame; false when the menu is not in an open frame.
	bool popup (const PopupCallback& callback = {});
	// The popup list while it is shown, else null.
	CView* getPopupView () const { return popupView; }

	// The value is the index of the chosen entry; other values are ignored.
	void setValue (float val) override;
	void setMin (float) override {}
	float getMin () const override { return 0.f; }
	void setMax (float) override {}
	float getMax () const override;

	void draw (CDrawContext* pContext) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	bool removed (CView* parent) override;

	CLASS_METHODS (COptionMenu, CParamDisplay)

protected:
	~COptionMenu () noexcept override;

private:
	friend class COptionMenuPopupView;
	void choose (int32_t index);
	// Removes the popup list from the frame; popupDetached then finishes.
	void closePopup ();
	void popupDetached (CView* view);

	std::vector<SharedPointer<CMenuItem>> entries;
	CBitmap* bgWhenClick{nullptr};
	CView* popupView{nullptr};
	PopupCallback popupCallback;
};

} // namespace VSTGUI
