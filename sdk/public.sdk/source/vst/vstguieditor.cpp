#include "public.sdk/source/vst/vstguieditor.h"

#include "base/source/timer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/main/moduleinit.h"
#include "vstgui/lib/vstguiinit.h"

#include <cstring>

namespace Steinberg
{
namespace Vst
{

//------------------------------------------------------------------------
// Ticks on the host's run loop; forgets its editor when stopped, as the host may keep it.
class VSTGUIEditor::IdleTimer : public FObject, public Linux::ITimerHandler
{
public:
	explicit IdleTimer (VSTGUIEditor* e) : editor (e) {}
	void PLUGIN_API onTimer () override
	{
		if (editor)
			editor->notify (editor, kMsgIdleTimer);
	}
	void detach () { editor = nullptr; }

	DEFINE_INTERFACES
	DEF_INTERFACE (Linux::ITimerHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	VSTGUIEditor* editor;
};

//------------------------------------------------------------------------
// The kit finds the module's resources through the handle the host loaded it with.
static ModuleInitializer initVSTGUI ([] () { VSTGUI::init (getPlatformModuleHandle ()); });
static ModuleTerminator exitVSTGUI ([] () { VSTGUI::exit (); });

//------------------------------------------------------------------------
VSTGUIEditor::VSTGUIEditor (void* controller, ViewRect* size)
    : EditorView (static_cast<EditController*> (controller), size)
{
}

VSTGUIEditor::~VSTGUIEditor ()
{
	stopIdleTimer ();
	TimerRunLoop::withdraw (this); // released with its frame still set
}

void VSTGUIEditor::setIdleRate (int32 millisec)
{
	if (millisec <= 0)
		return;
	idleRate = millisec;
	if (timer)
	{
		stopIdleTimer ();
		startIdleTimer ();
	}
}

VSTGUI::CMessageResult VSTGUIEditor::notify (VSTGUI::CBaseObject* /*sender*/, const char* message)
{
	if (message && std::strcmp (message, kMsgIdleTimer) == 0)
	{
		if (frame)
			frame->idle ();
		return VSTGUI::kMessageNotified;
	}
	return VSTGUI::kMessageUnknown;
}

tresult PLUGIN_API VSTGUIEditor::isPlatformTypeSupported (FIDString type)
{
	if (type && std::strcmp (type, kPlatformTypeX11EmbedWindowID) == 0)
		return kResultTrue;
	return kInvalidArgument;
}

tresult PLUGIN_API VSTGUIEditor::attached (void* parent, FIDString type)
{
	if (isPlatformTypeSupported (type) != kResultTrue)
		return kResultFalse;
	if (!open (parent, VSTGUI::PlatformType::kX11EmbedWindowID))
		return kResultFalse;
	ViewRect vr (0, 0, rect.getWidth (), rect.getHeight ());
	if (plugFrame)
		plugFrame->resizeView (this, &vr);
	startIdleTimer ();
	return EditorView::attached (parent, type);
}

tresult PLUGIN_API VSTGUIEditor::removed ()
{
	stopIdleTimer ();
	close ();
	return EditorView::removed ();
}

tresult PLUGIN_API VSTGUIEditor::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	if (frame)
		frame->setSize (newSize->getWidth (), newSize->getHeight ());
	return EditorView::onSize (newSize);
}

tresult PLUGIN_API VSTGUIEditor::onWheel (float /*distance*/)
{
	// Wheel events reach the views from the X11 window itself.
	return kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::setFrame (IPlugFrame* newFrame)
{
	if (newFrame == plugFrameRef)
		return kResultTrue;
	stopIdleTimer ();
	plugFrameRef = newFrame;
	runLoop = FUnknownPtr<Linux::IRunLoop> (newFrame);
	// The module's timers may ride the frame's run loop while the frame is set, and no longer:
	// the run loop may go with the frame.
	TimerRunLoop::offer (newFrame, this);
	tresult result = EditorView::setFrame (newFrame);
	if (newFrame && isAttached ())
		startIdleTimer ();
	return result;
}

void VSTGUIEditor::startIdleTimer ()
{
	if (timer || !runLoop)
		return;
	timer = owned (new IdleTimer (this));
	if (runLoop->registerTimer (timer, static_cast<Linux::TimerInterval> (idleRate)) != kResultTrue)
	{
		timer->detach ();
		timer = nullptr;
	}
}

void VSTGUIEditor::stopIdleTimer ()
{
	if (!timer)
		return;
	timer->detach ();
	if (runLoop)
		runLoop->unregisterTimer (timer);
	timer = nullptr;
}

void VSTGUIEditor::beginEdit (int32_t index)
{
	if (controller)
		controller->beginEdit (static_cast<ParamID> (index));
}

void VSTGUIEditor::endEdit (int32_t index)
{
	if (controller)
		controller->endEdit (static_cast<ParamID> (index));
}

int32_t VSTGUIEditor::getKnobMode () const
{
	if (!controller)
		return -1;
	switch (controller->getHostKnobMode ())
	{
	case kRelativCircularMode:
		return 1; // VSTGUI's relative circular mode
	case kLinearMode:
		return 2; // linear
	default:
		return 0; // circular
	}
}

} // namespace Vst
} // namespace Steinberg
