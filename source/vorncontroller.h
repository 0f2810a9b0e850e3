// The edit controller: the nine parameters, their display texts, the MIDI mapping and the editor
// delegate.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/plugin-bindings/vst3editor.h"

namespace ozu
{

class PlotView;

// Every member runs on the UI thread (the host's, which the editor and the scope view share), but
// those of FUnknown, which any thread may call.
class VornController : public Steinberg::Vst::EditControllerEx1,
                       public Steinberg::Vst::IMidiMapping,
                       public VSTGUI::VST3EditorDelegate
{
public:
	using ParamID = Steinberg::Vst::ParamID;
	using ParamValue = Steinberg::Vst::ParamValue;
	using String128 = Steinberg::Vst::String128;
	using TChar = Steinberg::Vst::TChar;
	using tresult = Steinberg::tresult;

	VornController () = default;
	~VornController () override = default;

	// Create function for the factory; the caller owns the one reference.
	static Steinberg::FUnknown* createInstance (void* context);

	// The scope view the open editor shows, or null; the editor's frame owns it.
	PlotView* plotView{nullptr};

	// IPluginBase
	tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;
	tresult PLUGIN_API terminate () override;

	// IConnectionPoint: "PlotEvent" blocks to the shown scope view, everything else to the base.
	tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override;

	// IEditController
	// Shows the values of the processor's state stream (the controller keeps none of its own).
	tresult PLUGIN_API setComponentState (Steinberg::IBStream* state) override;
	// Sync and View2 also reach the shown scope view.
	tresult PLUGIN_API setParamNormalized (ParamID tag, ParamValue value) override;
	tresult PLUGIN_API setState (Steinberg::IBStream* state) override;
	tresult PLUGIN_API getState (Steinberg::IBStream* state) override;
	// "editor" only: a new editor built from the UI description, nothing cached.
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) override;
	tresult PLUGIN_API getParameterInfo (Steinberg::int32 paramIndex,
	                                     Steinberg::Vst::ParameterInfo& info) override;
	tresult PLUGIN_API getParamStringByValue (ParamID tag, ParamValue valueNormalized,
	                                          String128 string) override;
	tresult PLUGIN_API getParamValueByString (ParamID tag, TChar* string,
	                                          ParamValue& valueNormalized) override;

	// IMidiMapping
	tresult PLUGIN_API getMidiControllerAssignment (Steinberg::int32 busIndex,
	                                                Steinberg::int16 channel,
	                                                Steinberg::Vst::CtrlNumber midiControllerNumber,
	                                                ParamID& id) override;

	// VST3EditorDelegate: finds the scope view and tells the processor whether one is shown.
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	                           const VSTGUI::IUIDescription* description,
	                           VSTGUI::VST3Editor* editor) override;
	void willClose (VSTGUI::VST3Editor* editor) override;

	// FUnknown: one object behind every interface; any thread.
	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override;
	Steinberg::uint32 PLUGIN_API release () override;

private:
	void addParameters ();
	// "ViewOpen" with 1 (a scope view is shown) or 0 (the editor closes) to the processor.
	void sendViewOpen (bool open);
};

} // namespace ozu
