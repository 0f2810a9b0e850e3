// Forward declarations and the small enums shared by the whole kit.
#pragma once

#include "vstguibase.h"

namespace VSTGUI
{

struct CPoint;
struct CRect;
struct CColor;
struct CGraphicsTransform;
class CView;
class CViewContainer;
class CFrame;
class CDrawContext;
class COffscreenContext;
class CBitmap;
class CFontDesc;
class CLineStyle;
class CControl;
class CKnob;
class CKnobBase;
class CCheckBox;
class COptionMenu;
class CMenuItem;
class CParamDisplay;
class CTextLabel;
class CButtonState;
class IControlListener;
class IScaleFactorChangedListener;
class IPlatformBitmap;
class UIViewSwitchContainer;
class UIDescription;
class IUIDescription;
class IController;
class IViewCreator;
class IViewFactory;
class UIAttributes;
class UTF8String;
class VSTGUIEditorInterface;

using CFontRef = CFontDesc*;

// The values are bits and are combined with |; kAutosizeAll covers the four edges but neither
// kAutosizeColumn nor kAutosizeRow.
enum
{
	kAutosizeNone = 0,
	kAutosizeLeft = 1 << 0,
	kAutosizeTop = 1 << 1,
	kAutosizeRight = 1 << 2,
	kAutosizeBottom = 1 << 3,
	kAutosizeColumn = 1 << 4,
	kAutosizeRow = 1 << 5,
	kAutosizeAll = kAutosizeLeft | kAutosizeTop | kAutosizeRight | kAutosizeBottom,
};

// Values follow declaration order, starting at 0 for kMouseEventNotImplemented.
enum CMouseEventResult
{
	kMouseEventNotImplemented = 0,
	kMouseEventHandled,
	kMouseEventNotHandled,
	kMouseDownEventHandledButDontNeedMovedOrUpEvents,
	kMouseMoveEventHandledButDontNeedMoreEvents
};

enum CMouseWheelAxis
{
	kMouseWheelAxisX = 0,
	kMouseWheelAxisY
};

// Values follow declaration order, so inserting a member renumbers the ones after it.
enum class PlatformType : int32_t
{
	kHWND,
	kWindowRef,
	kNSView,
	kUIView,
	kHWNDTopLevel,
	kX11EmbedWindowID,
	// Has the same value as kX11EmbedWindowID, so a parent passed as the default native type is
	// taken as an X11 window ID.
	kDefaultNative = kX11EmbedWindowID
};

} // namespace VSTGUI
