/*
 * Shows one view at a time, obtained by index from an IViewSwitchController, and swaps it either
 * at once or by a fade. setCurrentViewIndex starts the fade, onIdle moves both alphas along the
 * timing curve, and finishAnimation removes the outgoing view and restores the incoming view's
 * alpha; fadingOut and fadingIn are set together and cleared together. On attach, the container
 * drops its own children and lets the controller choose the first view; on removal, it ends any
 * fade and notifies the controller. UIDescriptionViewSwitchController builds views from named
 * templates and maps the normalized value of a control, found by tag, to a template index.
 */
#include "uiviewswitchcontainer.h"

#include "../lib/cframe.h"
#include "../lib/controls/ccontrol.h"
#include "iuidescription.h"
#include "uiattributes.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

UIViewSwitchContainer::UIViewSwitchContainer (const CRect& size) : CViewContainer (size) {}

UIViewSwitchContainer::~UIViewSwitchContainer () noexcept
{
	// Goes through setController so that a CBaseObject controller gets the same forget call that a
	// replaced controller gets.
	setController (nullptr);
}

void UIViewSwitchContainer::setController (IViewSwitchController* newController)
{
	// Only a controller that is also a CBaseObject is released here; other controller types are
	// never forgotten by the container.
	if (auto object = dynamic_cast<CBaseObject*> (controller))
		object->forget ();
	controller = newController;
}

void UIViewSwitchContainer::setCurrentViewIndex (int32_t viewIndex)
{
	if (!controller)
		return;
	CView* view = controller->createViewForIndex (viewIndex);
	if (!view)
		return;
	// A view that autosizes on all sides is stretched to the container, e.g. a 300x200 container
	// gives it the rect (0, 0, 300, 200).
	if (view->getAutosizeFlags () == kAutosizeAll)
		view->setViewSize (CRect (0, 0, getWidth (), getHeight ()));
	// A fade still running is completed first, so at most one fade is ever active and the earlier
	// incoming view gets its own alpha back.
	finishAnimation ();
	currentViewIndex = viewIndex;

	// The last child is the one drawn on top, which after a completed switch is the view shown.
	CView* old = getNbViews () > 0 ? getView (getNbViews () - 1) : nullptr;
	// Only kFadeInOut animates; the move and push styles, a detached container, an animation time
	// of 0 and an empty container all switch at once.
	bool animate = isAttached () && animationTime > 0 && old && animationStyle == kFadeInOut;
	if (!animate)
	{
		removeAll ();
		addView (view);
		return;
	}
	// Keep only the view being faded out, then fade the new one in over it.
	while (getNbViews () > 1)
		removeView (getView (0));
	fadingOut = old;
	fadingIn = view;
	// The incoming view's own alpha is kept so the fade ends there and not at 1; a view at 0.8
	// fades from 0 to 0.8.
	fadingInAlpha = view->getAlphaValue ();
	view->setAlphaValue (0.f);
	addView (view);
	animationStart = std::chrono::steady_clock::now ();
	setWantsIdle (true);
}

// Maps linear progress t in [0, 1] to eased progress, with 0 giving 0 and 1 giving 1 in every
// case; at t = 0.25 kEasyIn gives 0.0625, kEasyOut 0.4375, kEasyInOut 0.125 and kEasy 0.15625.
double UIViewSwitchContainer::timing (double t) const
{
	switch (timingFunction)
	{
	case kLinear:
		return t;
	case kEasyIn:
		return t * t;
	case kEasyOut:
		return 1. - (1. - t) * (1. - t);
	case kEasyInOut:
		return t < 0.5 ? 2. * t * t : 1. - 2. * (1. - t) * (1. - t);
	case kEasy:
		return t * t * (3. - 2. * t);
	}
	// A value outside the enum falls back to linear timing.
	return t;
}

void UIViewSwitchContainer::onIdle ()
{
	if (!fadingOut)
	{
		setWantsIdle (false);
		return;
	}
	using namespace std::chrono;
	// Elapsed time in milliseconds, the same unit as animationTime; 60 ms into a 120 ms fade gives
	// t = 0.5.
	double elapsed =
	    duration_cast<duration<double, std::milli>> (steady_clock::now () - animationStart)
	        .count ();
	double t = std::clamp (elapsed / animationTime, 0., 1.);
	if (t >= 1.)
	{
		finishAnimation ();
		return;
	}
	double progress = timing (t);
	// The outgoing alpha runs from 1 to 0 and the incoming one from 0 to its saved alpha; with
	// linear timing at t = 0.5 and a saved 0.8, they are 0.5 and 0.4.
	fadingOut->setAlphaValue (static_cast<float> (1. - progress));
	fadingIn->setAlphaValue (static_cast<float> (fadingInAlpha * progress));
	invalid ();
}

void UIViewSwitchContainer::finishAnimation ()
{
	// Does nothing when no fade is running, so callers may call it unconditionally.
	if (!fadingOut)
		return;
	CView* out = fadingOut;
	// The fade fields are cleared before the view is removed, so isAnimating already reports false
	// from here on.
	fadingOut = nullptr;
	fadingIn->setAlphaValue (fadingInAlpha);
	fadingIn = nullptr;
	removeView (out);
	setWantsIdle (false);
	invalid ();
}

bool UIViewSwitchContainer::attached (CView* parent)
{
	if (!CViewContainer::attached (parent))
		return false;
	if (controller)
	{
		// The views of the description are replaced by the controller's.
		removeAll ();
		// The children were just removed, so no index is shown until the controller's
		// switchContainerAttached picks one.
		currentViewIndex = -1;
		controller->switchContainerAttached ();
	}
	return true;
}

bool UIViewSwitchContainer::removed (CView* parent)
{
	// Ends any fade first, so the outgoing view is removed and idle calls stop before the
	// container is detached.
	finishAnimation ();
	if (controller)
		controller->switchContainerRemoved ();
	return CViewContainer::removed (parent);
}

UIDescriptionViewSwitchController::UIDescriptionViewSwitchController (
    UIViewSwitchContainer* viewSwitch, const IUIDescription* uiDescription,
    IController* uiController)
    : IViewSwitchController (viewSwitch), uiDescription (uiDescription), uiController (uiController)
{
}

UIDescriptionViewSwitchController::~UIDescriptionViewSwitchController () noexcept
{
	// Undoes the listener registration and the remember from switchContainerAttached, if the
	// container was not removed first.
	if (switchControl)
	{
		switchControl->unregisterControlListener (this);
		switchControl->forget ();
	}
}

CView* UIDescriptionViewSwitchController::createViewForIndex (int32_t index)
{
	// An index outside the template list, or a missing description, yields null, which
	// setCurrentViewIndex treats as no switch.
	if (!uiDescription || index < 0 || index >= static_cast<int32_t> (templateNames.size ()))
		return nullptr;
	return uiDescription->createView (templateNames[static_cast<size_t> (index)].c_str (),
	                                  uiController);
}

namespace
{
// Checks the direct children in order and, only when deep, recurses into each nested container;
// the first match stops the search and the remaining children are skipped.
CControl* findControlWithTag (CViewContainer* container, int32_t tag, bool deep)
{
	CControl* found = nullptr;
	container->forEachChild (
	    [&] (CView* child)
	    {
		    if (found)
			    return;
		    if (auto control = dynamic_cast<CControl*> (child))
		    {
			    if (control->getTag () == tag)
			    {
				    found = control;
				    return;
			    }
		    }
		    if (deep)
		    {
			    if (auto inner = child->asViewContainer ())
				    found = findControlWithTag (inner, tag, true);
		    }
	    });
	return found;
}
} // namespace

CControl* UIDescriptionViewSwitchController::findSwitchControl () const
{
	// A tag of -1 means no switch control is configured.
	if (switchControlTag == -1)
		return nullptr;
	// Walking up from the container, each ancestor's direct children are searched, so the nearest
	// control with the tag wins; the walk stops at the frame.
	for (CView* parent = viewSwitch->getParentView (); parent; parent = parent->getParentView ())
	{
		if (auto container = parent->asViewContainer ())
		{
			if (auto control = findControlWithTag (container, switchControlTag, false))
				return control;
		}
		if (parent == viewSwitch->getFrame ())
			break;
	}
	// When no ancestor holds it, the whole frame is searched in depth.
	if (auto frame = viewSwitch->getFrame ())
		return findControlWithTag (frame, switchControlTag, true);
	return nullptr;
}

void UIDescriptionViewSwitchController::switchContainerAttached ()
{
	// Resetting makes the next valueChanged switch even when it computes the index shown before.
	currentIndex = -1;
	if (auto control = findSwitchControl ())
	{
		switchControl = control;
		// The reference keeps the control alive while this controller listens to it.
		switchControl->remember ();
		switchControl->registerControlListener (this);
		// Shows the view for the control's current value at once.
		valueChanged (switchControl);
	}
	else
		viewSwitch->setCurrentViewIndex (0);
}

void UIDescriptionViewSwitchController::switchContainerRemoved ()
{
	if (!switchControl)
		return;
	switchControl->unregisterControlListener (this);
	switchControl->forget ();
	switchControl = nullptr;
	currentIndex = -1;
}

void UIDescriptionViewSwitchController::valueChanged (CControl* pControl)
{
	auto count = static_cast<int32_t> (templateNames.size ());
	if (count == 0)
		return;
	float normalized = pControl->getValueNormalized ();
	// A NaN or infinite value is treated as 0, so it selects index 0.
	if (!std::isfinite (normalized))
		normalized = 0.f;
	// The value is scaled by the template count and truncated: with 3 templates, 0.5 gives 1.5 and
	// so index 1, and 1.0 gives 3, which the clamp lowers to 2.
	auto index = static_cast<int32_t> (normalized * static_cast<float> (count));
	index = std::clamp (index, 0, count - 1);
	// An unchanged index does not rebuild the view.
	if (index == currentIndex)
		return;
	currentIndex = index;
	viewSwitch->setCurrentViewIndex (index);
}

void UIDescriptionViewSwitchController::setTemplateNames (UTF8StringPtr names)
{
	// A null string gives an empty list.
	UIAttributes::stringToStringArray (names ? names : "", templateNames);
}

void UIDescriptionViewSwitchController::getTemplateNames (std::string& str) const
{
	str = UIAttributes::stringArrayToString (templateNames);
}

} // namespace VSTGUI
