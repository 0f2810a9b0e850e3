// Keeps the controls that share a control tag in step with the edit controller's parameter of
// that ID, and carries their edits to the controller and the host.
#pragma once

#include "base/source/fobject.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "public.sdk/source/vst/vstparameters.h"

#include <string>
#include <vector>

namespace VSTGUI
{

class CControl;

class ParameterChangeListener : public Steinberg::FObject
{
public:
	// `parameter` may be null: the controls are then only kept in step with each other.
	ParameterChangeListener (Steinberg::Vst::EditController* editController,
	                         Steinberg::Vst::Parameter* parameter, CControl* control);
	~ParameterChangeListener () override;

	void addControl (CControl* control);
	void removeControl (CControl* control);
	bool containsControl (CControl* control) const;
	bool empty () const { return controls.empty (); }
	// The controls still shown; those only this listener keeps alive are let go first.
	const std::vector<CControl*>& getControls ();

	Steinberg::Vst::ParamID getParameterID () const;
	Steinberg::Vst::Parameter* getParameter () const { return parameter; }

	// Edits from the controls.
	void beginEdit ();
	void performEdit (Steinberg::Vst::ParamValue valueNormalized);
	void endEdit ();
	// True while the controls are being set from the parameter.
	bool isUpdatingControls () const { return updating; }

	// The parameter changed (FObject dependency).
	void PLUGIN_API update (Steinberg::FUnknown* changedUnknown,
	                        Steinberg::int32 message) SMTG_OVERRIDE;

	// Shows `value` (normalised) in every control.
	void updateControlValue (Steinberg::Vst::ParamValue value);
	// Bound text labels show the parameter's current display text.
	void updateLabels ();

	OBJ_METHODS (ParameterChangeListener, FObject)

private:
	void bindDisplay (CControl* control);
	void showValue (CControl* control, Steinberg::Vst::ParamValue value);
	std::string displayText (Steinberg::Vst::ParamValue normalized) const;
	void pruneRemovedControls ();
	void dropControl (CControl* control);

	Steinberg::Vst::EditController* editController;
	Steinberg::Vst::Parameter* parameter;
	std::vector<CControl*> controls; // each holds one reference
	bool updating{false};
};

} // namespace VSTGUI
