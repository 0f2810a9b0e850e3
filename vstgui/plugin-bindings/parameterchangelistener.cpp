/*
 * Binds one edit-controller parameter to a set of controls. It registers as a dependent of the
 * parameter, holds one reference to each control, and redraws all of them when the parameter
 * reports a change. A continuous parameter is shown as a 0..1 normalized value, a stepped one in
 * plain units, a text label shows the display string, and a CParamDisplay formats through the
 * controller. Edits flow back through beginEdit, performEdit and endEdit. Before each update,
 * controls whose only remaining reference is ours are dropped.
 */
#include "vstgui/plugin-bindings/parameterchangelistener.h"

#include "base/source/fstring.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/cparamdisplay.h"
#include "vstgui/lib/controls/ctextlabel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VSTGUI
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Both the parameter and the control may be null; without a parameter the controls only follow the
// first one.
ParameterChangeListener::ParameterChangeListener (EditController* ec, Parameter* p,
                                                  CControl* control)
    : editController (ec), parameter (p)
{
	if (parameter)
		parameter->addDependent (this);
	addControl (control);
}

// Removing the dependency stops the parameter from calling update on a deleted listener, and
// dropControl releases each control and its display callback.
ParameterChangeListener::~ParameterChangeListener ()
{
	if (parameter)
		parameter->removeDependent (this);
	for (auto* c : controls)
		dropControl (c);
}

void ParameterChangeListener::dropControl (CControl* control)
{
	// The display's text function points back at us: a control that outlives us drops it.
	if (auto* display = dynamic_cast<CParamDisplay*> (control); display && parameter)
		display->setValueToStringFunction (nullptr);
	// Releases the reference taken in addControl; when it was the last one, the control is deleted
	// here.
	control->forget ();
}

ParamID ParameterChangeListener::getParameterID () const
{
	// kNoParamId when no parameter is bound.
	return parameter ? parameter->getInfo ().id : kNoParamId;
}

void ParameterChangeListener::addControl (CControl* control)
{
	// Duplicates are ignored, so each control holds exactly one reference from us, which the count
	// check in pruneRemovedControls relies on.
	if (!control || containsControl (control))
		return;
	control->remember ();
	controls.push_back (control);
	bindDisplay (control);
	// A newly added control shows the controller's current value at once.
	if (parameter)
		showValue (control, editController->getParamNormalized (getParameterID ()));
	else if (controls.size () > 1)
	{
		// Without a parameter the first control leads the others.
		control->setValue (controls.front ()->getValue ());
		control->invalid ();
	}
}

void ParameterChangeListener::removeControl (CControl* control)
{
	auto it = std::find (controls.begin (), controls.end (), control);
	if (it == controls.end ())
		return;
	controls.erase (it);
	dropControl (control);
}

bool ParameterChangeListener::containsControl (CControl* control) const
{
	return std::find (controls.begin (), controls.end (), control) != controls.end ();
}

void ParameterChangeListener::pruneRemovedControls ()
{
	// A control that left the view tree (a switch container swapped its template) is kept
	// alive only by us: let it go instead of updating it.
	for (size_t i = controls.size (); i-- > 0;)
	{
		CControl* c = controls[i];
		// A count of 1 means that no view tree holds the control any more, only this list.
		if (c->getNbReference () == 1)
		{
			controls.erase (controls.begin () + static_cast<std::ptrdiff_t> (i));
			dropControl (c);
		}
	}
}

const std::vector<CControl*>& ParameterChangeListener::getControls ()
{
	pruneRemovedControls ();
	return controls;
}

std::string ParameterChangeListener::displayText (ParamValue normalized) const
{
	String128 text{};
	// An empty string when the controller cannot format the value.
	if (editController->getParamStringByValue (getParameterID (), normalized, text) != kResultOk)
		return {};
	String converted (text);
	converted.toMultiByte (kCP_Utf8);
	return converted.text8 () ? converted.text8 () : "";
}

void ParameterChangeListener::bindDisplay (CControl* control)
{
	auto* display = dynamic_cast<CParamDisplay*> (control);
	if (!display || !parameter)
		return;
	// The function captures this, which is why dropControl clears it before the control can
	// outlive us.
	display->setValueToStringFunction (
	    [this] (float value, char utf8String[256], CParamDisplay*)
	    {
		    // A stepped parameter's controls carry plain values, so the value is mapped back to
		    // normalized before it is formatted; a continuous one is already normalized.
		    ParamValue normalized = value;
		    const auto steps = parameter->getInfo ().stepCount;
		    if (steps > 0)
			    normalized = editController->plainParamToNormalized (getParameterID (), value);
		    std::string text = displayText (normalized);
		    // Copies at most 255 bytes and always terminates the buffer; longer text is cut, which
		    // can split a multi-byte UTF-8 character.
		    std::strncpy (utf8String, text.c_str (), 255);
		    utf8String[255] = 0;
		    return true;
	    });
}

void ParameterChangeListener::showValue (CControl* control, ParamValue value)
{
	const ParameterInfo& info = parameter->getInfo ();
	// A read-only parameter still shows its value but takes no mouse input.
	control->setMouseEnabled ((info.flags & ParameterInfo::kIsReadOnly) == 0);

	if (auto* label = dynamic_cast<CTextLabel*> (control))
	{
		label->setText (displayText (value).c_str ());
		label->invalid ();
		return;
	}
	if (info.stepCount == 0)
	{
		control->setDefaultValue (static_cast<float> (info.defaultNormalizedValue));
		control->setMin (0.f);
		control->setMax (1.f);
		control->setValueNormalized (static_cast<float> (value));
	}
	else
	{
		// Stepped: the control's range, default and value are in plain units, from the plain
		// values at normalized 0 and 1.
		const ParamID id = info.id;
		const auto minPlain = static_cast<float> (editController->normalizedParamToPlain (id, 0.));
		const auto maxPlain = static_cast<float> (editController->normalizedParamToPlain (id, 1.));
		const auto plain = static_cast<float> (editController->normalizedParamToPlain (id, value));
		control->setMin (minPlain);
		control->setMax (maxPlain);
		control->setDefaultValue (static_cast<float> (
		    editController->normalizedParamToPlain (id, info.defaultNormalizedValue)));
		if (auto* menu = dynamic_cast<COptionMenu*> (control))
		{
			// The menu lists the display text of every step.
			menu->removeAllEntry ();
			// Runs from 0 to stepCount inclusive, so there are stepCount+1 entries; with stepCount
			// 2 they show the values at 0, 0.5 and 1.
			for (int32 step = 0; step <= info.stepCount; ++step)
				menu->addEntry (
				    displayText (static_cast<ParamValue> (step) / info.stepCount).c_str ());
			// The menu value is an entry index: with minPlain 1 and plain 3 the third entry, index
			// 2, is selected.
			menu->setValue (plain - minPlain);
		}
		else
		{
			control->setValue (plain);
		}
	}
	// Sub-listeners such as switch containers follow the value.
	control->valueChanged ();
	control->invalid ();
}

void ParameterChangeListener::updateControlValue (ParamValue value)
{
	pruneRemovedControls ();
	// Saved and restored rather than cleared, so a nested update that starts inside this loop
	// leaves the outer flag intact.
	const bool wasUpdating = updating;
	updating = true;
	// Copy: a switch container following the value may replace bound controls meanwhile.
	auto current = controls;
	// The extra references keep a control alive while the loop runs, even if a switch container
	// removes it.
	for (auto* c : current)
		c->remember ();
	for (auto* c : current)
	{
		// Skips controls that were removed while earlier ones were being updated.
		if (containsControl (c))
			showValue (c, value);
	}
	for (auto* c : current)
		c->forget ();
	updating = wasUpdating;
}

void ParameterChangeListener::updateLabels ()
{
	if (!parameter)
		return;
	const ParamValue value = editController->getParamNormalized (getParameterID ());
	// getControls prunes first, so labels that left the view tree are not updated.
	for (auto* c : getControls ())
	{
		if (auto* label = dynamic_cast<CTextLabel*> (c))
		{
			label->setText (displayText (value).c_str ());
			label->invalid ();
		}
	}
}

void PLUGIN_API ParameterChangeListener::update (FUnknown* /*changedUnknown*/, int32 message)
{
	// Any other message is ignored.
	if (message == IDependent::kChanged && parameter)
		updateControlValue (editController->getParamNormalized (getParameterID ()));
}

void ParameterChangeListener::beginEdit ()
{
	if (parameter)
		editController->beginEdit (getParameterID ());
}

void ParameterChangeListener::performEdit (ParamValue valueNormalized)
{
	if (!parameter)
		return;
	const ParamID id = getParameterID ();
	// setParamNormalized tells the dependents (our controls) at once; that echo is not an edit.
	updating = true;
	tresult result = editController->setParamNormalized (id, valueNormalized);
	updating = false;
	// Reports the value read back from the controller, not the requested one, and reports nothing
	// when setParamNormalized fails.
	if (result == kResultTrue)
		editController->performEdit (id, editController->getParamNormalized (id));
}

void ParameterChangeListener::endEdit ()
{
	if (parameter)
		editController->endEdit (getParameterID ());
	// After an edit ends, labels are refreshed with the value from the controller.
	updateLabels ();
}

} // namespace VSTGUI
