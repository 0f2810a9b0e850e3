// Told by a frame when its scale factor changes.
#pragma once

#include "vstguifwd.h"

namespace VSTGUI
{

class IScaleFactorChangedListener
{
public:
	virtual ~IScaleFactorChangedListener () noexcept = default;
	virtual void onScaleFactorChanged (CFrame* frame, double newScaleFactor) = 0;
};

} // namespace VSTGUI
