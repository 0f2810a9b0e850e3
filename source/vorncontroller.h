// The edit controller: the nine parameters, their display texts, the MIDI mapping and the editor
// delegate.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/plugin-bindings/vst3editor.h"

namespace ozu
{

class PlotView;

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

	// IConnectionPoint
	tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override;

	// IEditController
	tresult PLUGIN_API setState (Steinberg::IBStream* state) override;
	tresult PLUGIN_API getState (Steinberg::IBStream* state) override;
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

	// FUnknown: one object behind every interface.
	tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override;
	Steinberg::uint32 PLUGIN_API release () override;

private:
	void addParameters ();
};

} // namespace ozu
