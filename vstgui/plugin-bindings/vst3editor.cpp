/*
 * Builds the editor's view tree from a UI description template and keeps a map from control tag to
 * ParameterChangeListener, so that tagged controls edit and mirror edit-controller parameters. The
 * constructors load or adopt the description, and init reads the template's size attributes. open
 * creates the frame and builds the template; during the build, verifyView binds each tagged
 * control whose listener is this editor. It then opens the frame on the platform, and close and
 * the destructor release every listener. Sizes are kept in view units, and the pixel size is the
 * view size times zoom times content scale. Host resizes arrive through onSize, and resizes that
 * views ask for go through beforeSizeChange and requestResize.
 */
#include "vstgui/plugin-bindings/vst3editor.h"

#include "base/source/updatehandler.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/platform/linux/x11platform.h"
#include "vstgui/plugin-bindings/linuxrunloop.h"
#include "vstgui/plugin-bindings/parameterchangelistener.h"
#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uidescription.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VSTGUI
{

using namespace Steinberg;
using namespace Steinberg::Vst;

VST3Editor::VST3Editor (EditController* controller, UTF8StringPtr templateName,
                        UTF8StringPtr xmlFile)
    : VSTGUIEditor (controller), viewName (templateName ? templateName : ""),
      xmlFile (xmlFile ? xmlFile : "")
{
	// A description is loaded only when a file name is given; one that fails to parse is dropped,
	// leaving description null, and open then refuses to run.
	if (xmlFile)
	{
		description = new UIDescription (CResourceDescription (xmlFile));
		if (!description->parse ())
		{
			description->forget ();
			description = nullptr;
		}
	}
	init ();
}

VST3Editor::VST3Editor (UIDescription* desc, EditController* controller, UTF8StringPtr templateName,
                        UTF8StringPtr xmlFile)
    : VSTGUIEditor (controller), description (desc), viewName (templateName ? templateName : ""),
      xmlFile (xmlFile ? xmlFile : "")
{
	// The adopted description gets its own reference, which the destructor's forget balances.
	if (description)
		description->remember ();
	init ();
}

VST3Editor::~VST3Editor ()
{
	// A host that lets go of an attached view still gets its window back.
	close ();
	// When a frame was open, close has already emptied the map and this pass does nothing;
	// otherwise it releases listeners bound without an open frame.
	releaseListeners ();
	if (description)
		description->forget ();
}

void VST3Editor::init ()
{
	// The delegate is found by the controller's dynamic type; it is null when the controller is
	// null or does not implement IVST3EditorDelegate.
	delegate = dynamic_cast<IVST3EditorDelegate*> (controller);
	// This is a class-wide setting, so it affects every view in the process, not only this
	// editor's.
	CView::kDirtyCallAlwaysOnMainThread = true;
	// The idle timer drives notify, which flushes deferred parameter updates on each tick.
	setIdleRate (300);
	// Parameters reach their dependents (our bindings) only through an update handler.
	UpdateHandler::instance ();
	// The X11 frame factory is installed only when no factory is set yet.
	if (!getPlatformFrameFactory ())
		setPlatformFrameFactory (X11::createFrame);

	if (description)
	{
		if (const UIAttributes* attributes = description->getViewAttributes (viewName.c_str ()))
		{
			CPoint p;
			// "size" sets all three sizes, so a template with only "size" is fixed-size; min and
			// max are read afterwards so they can widen it. Example: size 400x300 and minSize
			// 200x150 give viewSize 400x300, min 200x150 and max 400x300.
			if (attributes->getPointAttribute ("size", p))
				viewSize = minSize = maxSize = p;
			if (attributes->getPointAttribute ("minSize", p))
				minSize = p;
			if (attributes->getPointAttribute ("maxSize", p))
				maxSize = p;
		}
	}
	rect = pixelRect (viewSize);
}

tresult PLUGIN_API VST3Editor::queryInterface (const TUID iid, void** obj)
{
	// Each QUERY_INTERFACE returns when the id matches; any other id falls through to the base
	// editor.
	QUERY_INTERFACE (iid, obj, IPlugViewContentScaleSupport::iid, IPlugViewContentScaleSupport)
	QUERY_INTERFACE (iid, obj, IParameterFinder::iid, IParameterFinder)
	return VSTGUIEditor::queryInterface (iid, obj);
}

CMessageResult VST3Editor::notify (CBaseObject* sender, IdStringPtr message)
{
	// Each idle tick hands deferred parameter changes to their dependents, which is how the bound
	// listeners receive update calls.
	if (message && std::strcmp (message, kMsgIdleTimer) == 0)
		UpdateHandler::instance ()->triggerDeferedUpdates ();
	return VSTGUIEditor::notify (sender, message);
}

//------------------------------------------------------------------------
// Open and close

bool PLUGIN_API VST3Editor::open (void* parent, const PlatformType& platformType)
{
	// Opening a second time while a frame exists fails, and so does opening without a parsed
	// description.
	if (frame || !description)
		return false;
	// The frame exists while the template is built: delegates hand it to the views they verify.
	frame = new CFrame (CRect (0, 0, viewSize.x, viewSize.y), this);
	frame->setTransparency (true);
	// Building the template calls back createView, verifyView and createSubController on this
	// editor, so listeners are bound here.
	CView* view = description->createView (viewName.c_str (), this);
	if (!view)
	{
		// Listeners bound while the template was partly built are released with the frame.
		frame->forget ();
		frame = nullptr;
		releaseListeners ();
		return false;
	}
	view->setViewSize (CRect (0, 0, viewSize.x, viewSize.y));
	frame->addView (view);
	frame->setZoom (scale ());

	X11::FrameConfig config;
	config.runLoop = VSTGUI::owned<X11::IRunLoop> (new LinuxRunLoop (getRunLoop ()));
	// On a platform failure the teardown follows the same order as close: delegate first, then
	// listeners, then the frame.
	if (!frame->open (parent, platformType, &config))
	{
		if (delegate)
			delegate->willClose (this);
		releaseListeners ();
		frame->close ();
		frame = nullptr;
		return false;
	}
	// The rect is recomputed with the current scale, because zoom and content scale may have
	// changed before open.
	rect = pixelRect (viewSize);
	if (delegate)
		delegate->didOpen (this);
	return true;
}

void PLUGIN_API VST3Editor::close ()
{
	if (!frame)
		return;
	// The delegate hears of the close while every view is still there.
	if (delegate)
		delegate->willClose (this);
	// Listeners go after the delegate's willClose and before the frame and its controls are
	// closed.
	releaseListeners ();
	frame->close ();
	frame = nullptr;
}

void VST3Editor::releaseListeners ()
{
	// The map owns one reference per listener; releasing it here balances the new in bindControl.
	for (auto& entry : paramChangeListeners)
		entry.second->release ();
	paramChangeListeners.clear ();
}

//------------------------------------------------------------------------
// Sizes

void VST3Editor::applyScale ()
{
	// The frame and the host hear of the new pixel size only when they exist; otherwise only rect
	// changes.
	rect = pixelRect (viewSize);
	if (frame)
	{
		frame->setZoom (scale ());
		if (plugFrame)
		{
			ViewRect vr = rect;
			plugFrame->resizeView (this, &vr);
		}
	}
}

ViewRect VST3Editor::pixelRect (const CPoint& size) const
{
	// Example: view size 400x300 at zoom 1.5 and content scale 2 gives a scale of 3 and 1200x900
	// pixels; a width of 333 at zoom 1.5 gives 499.5, which rounds to 500.
	return ViewRect (0, 0, static_cast<int32> (std::round (size.x * scale ())),
	                 static_cast<int32> (std::round (size.y * scale ())));
}

CPoint VST3Editor::clampToConstraints (CPoint size) const
{
	// max is applied after min, so if min exceeded max, max would win; setEditorSizeConstrains
	// refuses such pairs.
	size.x = std::min (std::max (size.x, minSize.x), maxSize.x);
	size.y = std::min (std::max (size.y, minSize.y), maxSize.y);
	return size;
}

bool VST3Editor::setEditorSizeConstrains (const CPoint& newMinimumSize,
                                          const CPoint& newMaximumSize)
{
	// Crossed bounds are refused and leave both constraints unchanged; for example, a minimum
	// width of 500 with a maximum of 400 returns false.
	if (newMinimumSize.x > newMaximumSize.x || newMinimumSize.y > newMaximumSize.y)
		return false;
	minSize = newMinimumSize;
	maxSize = newMaximumSize;
	// If the current size falls outside the new bounds, the host is asked for the nearest allowed
	// size.
	CPoint clamped = clampToConstraints (viewSize);
	if (clamped != viewSize)
		requestResize (clamped);
	return true;
}

void VST3Editor::getEditorSizeConstrains (CPoint& minimumSize, CPoint& maximumSize) const
{
	minimumSize = minSize;
	maximumSize = maxSize;
}

bool VST3Editor::requestResize (const CPoint& newSize)
{
	// The size is clamped before it is converted to pixels; without a plug frame nothing changes
	// and the result is false.
	ViewRect vr = pixelRect (clampToConstraints (newSize));
	if (!plugFrame)
		return false;
	return plugFrame->resizeView (this, &vr) == kResultTrue;
}

tresult PLUGIN_API VST3Editor::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	// Host pixels are turned back into view units; for example, 1200 pixels at scale 3 gives a
	// width of 400.
	viewSize = CPoint (newSize->getWidth () / scale (), newSize->getHeight () / scale ());
	if (frame)
	{
		// While this flag is set, beforeSizeChange lets the frame take the host's size instead of
		// sending it back to the host as a new request.
		sizeFromHost = true;
		frame->setSize (viewSize.x, viewSize.y);
		sizeFromHost = false;
	}
	return EditorView::onSize (newSize);
}

bool VST3Editor::beforeSizeChange (const CRect& newSize, const CRect& /*oldSize*/)
{
	// Returning true lets the frame resize; returning false keeps the old size until the host
	// answers with onSize.
	if (sizeFromHost || !plugFrame)
		return true;
	// A view asked the frame for a new size: the host decides, and applies it with onSize.
	requestResize (newSize.getSize ());
	return false;
}

tresult PLUGIN_API VST3Editor::canResize ()
{
	// The editor is always resizable; the limits are enforced in checkSizeConstraint.
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::checkSizeConstraint (ViewRect* r)
{
	if (!r)
		return kInvalidArgument;
	// The host's rect is converted to view units, clamped, and converted back, with left and top
	// kept. Example: at scale 2 with a minimum width of 200, a request of 300 pixels becomes 150,
	// then 200, then 400 pixels.
	CPoint size =
	    clampToConstraints (CPoint (r->getWidth () / scale (), r->getHeight () / scale ()));
	ViewRect clamped = pixelRect (size);
	r->right = r->left + clamped.getWidth ();
	r->bottom = r->top + clamped.getHeight ();
	return kResultTrue;
}

tresult PLUGIN_API VST3Editor::setContentScaleFactor (ScaleFactor factor)
{
	// Written as a negated comparison so that zero, negative values and NaN are all refused.
	if (!(factor > 0.f))
		return kInvalidArgument;
	// An unchanged factor returns without any resize.
	if (factor == contentScaleFactor)
		return kResultTrue;
	contentScaleFactor = factor;
	applyScale ();
	return kResultTrue;
}

void VST3Editor::setZoomFactor (double factor)
{
	// Invalid or unchanged zooms are ignored silently, so the delegate hears only of real changes.
	if (!(factor > 0.) || factor == zoomFactor)
		return;
	zoomFactor = factor;
	applyScale ();
	if (delegate)
		delegate->onZoomChanged (this, factor);
}

tresult PLUGIN_API VST3Editor::findParameter (int32 xPos, int32 yPos, ParamID& resultTag)
{
	if (!frame)
		return kResultFalse;
	// The host's pixel coordinates are turned into view units.
	CPoint where (xPos / scale (), yPos / scale ());
	auto* control = dynamic_cast<CControl*> (frame->getViewAt (where, true));
	// A control counts only if it is mouse-enabled and held by the listener for its tag.
	if (control && control->getMouseEnabled ())
	{
		if (auto* listener = listenerFor (control))
		{
			// Controls without a parameter, and parameters the delegate calls private, fall
			// through to the delegate's own search.
			if (listener->getParameter () &&
			    !(delegate && delegate->isPrivateParameter (listener->getParameterID ())))
			{
				resultTag = listener->getParameterID ();
				return kResultTrue;
			}
		}
	}
	if (delegate && delegate->findParameter (where, resultTag, this))
		return kResultTrue;
	return kResultFalse;
}

//------------------------------------------------------------------------
// Building the views

CView* VST3Editor::createView (const UIAttributes& attributes, const IUIDescription* desc)
{
	// With no delegate, or no custom-view-name attribute, this returns null.
	if (!delegate)
		return nullptr;
	const std::string* name = attributes.getAttributeValue (IUIDescription::kCustomViewName);
	if (!name)
		return nullptr;
	return delegate->createCustomView (name->c_str (), attributes, desc, this);
}

CView* VST3Editor::verifyView (CView* view, const UIAttributes& attributes,
                               const IUIDescription* desc)
{
	// The delegate may replace the view; binding applies to whatever view it returns.
	if (delegate)
		view = delegate->verifyView (view, attributes, desc, this);
	if (auto* control = dynamic_cast<CControl*> (view))
	{
		// Tag -1 means no parameter; controls that report to another listener are left alone.
		if (control->getTag () != -1 && control->getListener () == this)
			bindControl (control);
	}
	return view;
}

IController* VST3Editor::createSubController (UTF8StringPtr name, const IUIDescription* desc)
{
	return delegate ? delegate->createSubController (name, desc, this) : nullptr;
}

//------------------------------------------------------------------------
// Binding

ParameterChangeListener* VST3Editor::listenerFor (CControl* control) const
{
	// The listener for the tag must also hold the control, so a control that is not bound yields
	// null.
	auto it = paramChangeListeners.find (control->getTag ());
	if (it == paramChangeListeners.end () || !it->second->containsControl (control))
		return nullptr;
	return it->second;
}

void VST3Editor::bindControl (CControl* control)
{
	const int32_t tag = control->getTag ();
	auto it = paramChangeListeners.find (tag);
	// Controls that share a tag join one listener and thus one parameter.
	if (it != paramChangeListeners.end ())
	{
		it->second->addControl (control);
		return;
	}
	// The parameter is null when there is no controller or no parameter of that ID; the listener
	// then only keeps the controls in step with each other.
	Parameter* parameter =
	    controller ? controller->getParameterObject (static_cast<ParamID> (tag)) : nullptr;
	paramChangeListeners.emplace (tag,
	                              new ParameterChangeListener (controller, parameter, control));
}

void VST3Editor::unbindControl (CControl* control)
{
	// The search goes by membership rather than by tag and stops at the first listener that holds
	// the control.
	for (auto it = paramChangeListeners.begin (); it != paramChangeListeners.end (); ++it)
	{
		if (!it->second->containsControl (control))
			continue;
		it->second->removeControl (control);
		if (it->second->empty ())
		{
			it->second->release ();
			// It returns right after the erase, so the now invalid iterator is never advanced.
			paramChangeListeners.erase (it);
		}
		return;
	}
}

void VST3Editor::valueChanged (CControl* pControl)
{
	auto* listener = listenerFor (pControl);
	// Values that the parameter pushes into the controls are not edits.
	if (!listener || listener->isUpdatingControls () || !pControl->isEditing ())
		return;
	// With a parameter, the edit goes to the listener; without one, the plain value is copied to
	// each sibling control.
	if (listener->getParameter ())
	{
		listener->performEdit (pControl->getValueNormalized ());
		return;
	}
	// getControls first lets go of controls that only the listener keeps alive.
	for (auto* other : listener->getControls ())
	{
		if (other == pControl)
			continue;
		other->setValue (pControl->getValue ());
		other->invalid ();
	}
}

void VST3Editor::controlBeginEdit (CControl* pControl)
{
	// Only bound controls start or end edits.
	if (auto* listener = listenerFor (pControl))
		listener->beginEdit ();
}

void VST3Editor::controlEndEdit (CControl* pControl)
{
	if (auto* listener = listenerFor (pControl))
		listener->endEdit ();
}

void VST3Editor::controlTagWillChange (CControl* pControl)
{
	// The control leaves its listener before the tag changes, and a listener left empty is
	// released.
	unbindControl (pControl);
}

void VST3Editor::controlTagDidChange (CControl* pControl)
{
	// The control is rebound under its new tag on the same conditions as in verifyView.
	if (pControl->getTag () != -1 && pControl->getListener () == this)
		bindControl (pControl);
}

} // namespace VSTGUI
