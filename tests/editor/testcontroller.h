// An edit controller with a switch, a continuous and a list parameter whose editor is a small
// test description; as delegate it records every hook the editor calls.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/iscalefactorchangedlistener.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <string>
#include <vector>

namespace ozu::test
{

enum TestParamIds : Steinberg::Vst::ParamID
{
	kSwitchId = 1,
	kLevelId = 2,
	kModeId = 3,
};

struct HookLog
{
	std::vector<std::string> calls; // "verifyView <class>", "createCustomView <name>", …
	std::vector<VSTGUI::CView*> verified;
	int viewsAtWillClose{-1};         // children of the frame when willClose came
	std::vector<double> scaleFactors; // reported to the custom view's listener
	int customDraws{0};
};

class TestController : public Steinberg::Vst::EditController, public VSTGUI::VST3EditorDelegate
{
public:
	static constexpr double kLevelDefault = 0.25;
	static Steinberg::FUnknown* createInstance (void*);

	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) override;
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) override;
	// The fixture processor's audio time: Switch goes on once enough has gone through.
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override;

	VSTGUI::CView* createCustomView (VSTGUI::UTF8StringPtr name,
	                                 const VSTGUI::UIAttributes& attributes,
	                                 const VSTGUI::IUIDescription* description,
	                                 VSTGUI::VST3Editor* editor) override;
	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	                           const VSTGUI::IUIDescription* description,
	                           VSTGUI::VST3Editor* editor) override;
	void didOpen (VSTGUI::VST3Editor* editor) override;
	void willClose (VSTGUI::VST3Editor* editor) override;

	// The first verified view of type T, or null.
	template <typename T> T* find () const
	{
		for (auto* v : log.verified)
			if (auto* t = dynamic_cast<T*> (v))
				return t;
		return nullptr;
	}
	std::string displayText (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);

	HookLog log;
};

} // namespace ozu::test
