// Mouse buttons and modifier keys of an event.
#pragma once

#include "vstguibase.h"

namespace VSTGUI
{

// Each value is a single bit, so one int32_t can carry mouse buttons, modifier keys and the extra
// flags together; bit 0 is not used.
enum CButton
{
	kLButton = 1 << 1,
	kMButton = 1 << 2,
	kRButton = 1 << 3,
	kShift = 1 << 4,
	kControl = 1 << 5,
	kAlt = 1 << 6,
	kApple = 1 << 7,
	kButton4 = 1 << 8,
	kButton5 = 1 << 9,
	kDoubleClick = 1 << 10,
	kMouseWheelInverted = 1 << 11
};

class CButtonState
{
public:
	CButtonState (int32_t state = 0) : state (state) {}

	// Keeps only the left, middle and right bits, so a press of kButton4 or kButton5 alone gives 0
	// here.
	int32_t getButtonState () const { return state & (kLButton | kMButton | kRButton); }
	int32_t getModifierState () const { return state & (kShift | kControl | kAlt | kApple); }
	bool isLeftButton () const { return (state & kLButton) != 0; }
	bool isRightButton () const { return (state & kRButton) != 0; }
	bool isDoubleClick () const { return (state & kDoubleClick) != 0; }
	int32_t operator() () const { return state; }
	CButtonState& operator= (int32_t s)
	{
		state = s;
		return *this;
	}
	// True when any of the given bits is set: buttons & (kShift | kControl) holds while either key
	// is down.
	bool operator& (int32_t s) const { return (state & s) != 0; }
	bool operator== (const CButtonState& o) const { return state == o.state; }
	bool operator!= (const CButtonState& o) const { return state != o.state; }

private:
	int32_t state;
};

} // namespace VSTGUI
