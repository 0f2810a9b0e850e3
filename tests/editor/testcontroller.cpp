/*
 * Implements the test edit controller, which has three parameters, an editor built from the test
 * UI description, and delegate hooks that append to the shared HookLog. initialize registers
 * Switch, Level and Mode. createView gives VST3Editor the description path, and the editor then
 * calls createCustomView and verifyView for the views it builds, and didOpen and willClose around
 * its life. Each hook writes to `log`, and verifyView also hooks the custom view to its frame's
 * scale-factor changes. notify watches for the fixture processor's audio-time message and turns
 * Switch on once the reported seconds reach kSwitchOnAfterSeconds.
 */
#include "testcontroller.h"

#include "fixture/editorfixtureids.h"

#include "base/source/fstring.h"
#include "public.sdk/source/vst/vstparameters.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/uidescription/uiviewfactory.h"

// In the tests an absolute path; in the fixture module the name of a bundle resource.
#ifndef TEST_UIDESC_PATH
#error "TEST_UIDESC_PATH must name the test description"
#endif

namespace ozu::test
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace VSTGUI;

namespace
{

// Stands for a plug-in's own view: counts its draws and follows the frame's scale factor.
class CustomView : public CView, public IScaleFactorChangedListener
{
public:
	CustomView (const CRect& r, HookLog& l) : CView (r), log (l) {}
	~CustomView () noexcept override
	{
		// frame stays null unless listenTo ran, so a view that was never verified unregisters
		// nothing.
		if (frame)
			frame->unregisterScaleFactorChangedListener (this);
	}
	void listenTo (CFrame* f)
	{
		frame = f;
		frame->registerScaleFactorChangedListener (this);
	}
	void onScaleFactorChanged (CFrame*, double newScaleFactor) override
	{
		log.scaleFactors.push_back (newScaleFactor);
	}
	// Each draw fills the whole view with (40, 40, 160), which is kCustomViewBlue (0x2828a0) that
	// the pictures are checked for, and counts itself in customDraws; setDirty (false) clears the
	// pending redraw request.
	void draw (CDrawContext* context) override
	{
		++log.customDraws;
		context->setFillColor (CColor (40, 40, 160));
		context->drawRect (getViewSize (), kDrawFilled);
		setDirty (false);
	}

private:
	HookLog& log;
	CFrame* frame{nullptr};
};

// Gives the log name for a view: "Custom" for the custom view, otherwise the class name the view
// factory knows it by, or "?" when it knows none.
std::string classOf (CView* view)
{
	if (dynamic_cast<CustomView*> (view))
		return "Custom";
	IdStringPtr name = UIViewFactory::getViewName (view);
	return name ? name : "?";
}

} // namespace

FUnknown* TestController::createInstance (void*)
{
	return static_cast<IEditController*> (new TestController);
}

tresult PLUGIN_API TestController::initialize (FUnknown* context)
{
	tresult result = EditController::initialize (context);
	if (result != kResultOk)
		return result;
	// A step count of 1 makes Switch two-valued, and its default of 0 starts it off.
	parameters.addParameter (STR16 ("Switch"), nullptr, 1, 0., ParameterInfo::kCanAutomate,
	                         kSwitchId);
	// Step count 0 makes Level continuous, with a normalized default of 0.25.
	parameters.addParameter (STR16 ("Level"), STR16 ("dB"), 0, kLevelDefault,
	                         ParameterInfo::kCanAutomate, kLevelId);
	// A list parameter with three strings has step count 2, so Alpha, Beta and Gamma sit at
	// normalized 0, 0.5 and 1.
	auto* mode = new StringListParameter (STR16 ("Mode"), kModeId, nullptr,
	                                      ParameterInfo::kCanAutomate | ParameterInfo::kIsList);
	mode->appendString (STR16 ("Alpha"));
	mode->appendString (STR16 ("Beta"));
	mode->appendString (STR16 ("Gamma"));
	parameters.addParameter (mode);
	return kResultOk;
}

IPlugView* PLUGIN_API TestController::createView (FIDString name)
{
	// Only the exact name "editor" gets a view; null or any other name returns null.
	if (!name || std::string (name) != ViewType::kEditor)
		return nullptr;
	return new VST3Editor (this, "view", TEST_UIDESC_PATH);
}

tresult PLUGIN_API TestController::notify (IMessage* message)
{
	// Any message other than the audio-time one goes to the base class unchanged.
	if (!message || !message->getMessageID () ||
	    !FIDStringsEqual (message->getMessageID (), kAudioTimeMsgId))
		return EditController::notify (message);
	double seconds = 0.;
	// Without attributes or a float seconds attribute, the message is refused and nothing changes.
	if (!message->getAttributes () ||
	    message->getAttributes ()->getFloat (kSecondsAttr, seconds) != kResultOk)
		return kResultFalse;
	// Switch is only ever turned on here, never back off, so a later, earlier time keeps it on.
	if (seconds >= kSwitchOnAfterSeconds)
		setParamNormalized (kSwitchId, 1.);
	return kResultOk;
}

CView* TestController::createCustomView (UTF8StringPtr name, const UIAttributes&,
                                         const IUIDescription*, VST3Editor*)
{
	log.calls.push_back (std::string ("createCustomView ") + name);
	// Only "Counter" gets a custom view; any other name returns null after being logged.
	if (std::string (name) == "Counter")
		return new CustomView (CRect (0, 0, 10, 10), log);
	return nullptr;
}

CView* TestController::verifyView (CView* view, const UIAttributes&, const IUIDescription*,
                                   VST3Editor* editor)
{
	log.calls.push_back ("verifyView " + classOf (view));
	log.verified.push_back (view);
	// The listener is registered on the frame of the editor that built this view.
	if (auto* custom = dynamic_cast<CustomView*> (view))
		custom->listenTo (editor->getFrame ());
	return view;
}

void TestController::didOpen (VST3Editor*)
{
	log.calls.push_back ("didOpen");
}

void TestController::willClose (VST3Editor* editor)
{
	log.calls.push_back ("willClose");
	// The value is -1 when the editor has no frame at that point.
	log.viewsAtWillClose =
	    editor->getFrame () ? static_cast<int> (editor->getFrame ()->getNbViews ()) : -1;
	// verified holds raw pointers to views that go away with the editor, so the list is cleared to
	// keep find () from returning them after the close.
	log.verified.clear ();
}

std::string TestController::displayText (ParamID id, ParamValue value)
{
	// The parameter's display string goes through the SDK's UTF-16 buffer and is converted to
	// UTF-8 for comparison in tests.
	String128 text{};
	getParamStringByValue (id, value, text);
	String s (text);
	s.toMultiByte (kCP_Utf8);
	return s.text8 ();
}

} // namespace ozu::test
