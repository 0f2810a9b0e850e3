// The IPlugView side of an editor drawn by the view kit: platform type, idle timer, size.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/lib/cframe.h"

namespace Steinberg
{
namespace Vst
{

class VSTGUIEditor : public EditorView,
                     public VSTGUI::VSTGUIEditorInterface,
                     public VSTGUI::CBaseObject
{
public:
	VSTGUIEditor (void* controller, ViewRect* size = nullptr);
	~VSTGUIEditor () override;

	virtual bool PLUGIN_API open (void* parent, const VSTGUI::PlatformType& platformType) = 0;
	virtual void PLUGIN_API close () = 0;

	// The frame's idle runs this often while the editor is attached (default 100 ms).
	void setIdleRate (int32 millisec);
	int32 getIdleRate () const { return idleRate; }

	// Upstream's timer message: the idle timer's tick.
	VSTGUI::CMessageResult notify (VSTGUI::CBaseObject* sender, const char* message) SMTG_OVERRIDE;

	void forget () SMTG_OVERRIDE { EditorView::release (); }
	void remember () SMTG_OVERRIDE { EditorView::addRef (); }
	int32_t getNbReference () const SMTG_OVERRIDE { return refCount; }

	tresult PLUGIN_API isPlatformTypeSupported (FIDString type) SMTG_OVERRIDE;
	tresult PLUGIN_API onSize (ViewRect* newSize) SMTG_OVERRIDE;

	void beginEdit (int32_t index) SMTG_OVERRIDE;
	void endEdit (int32_t index) SMTG_OVERRIDE;
	int32_t getKnobMode () const SMTG_OVERRIDE;

	OBJ_METHODS (VSTGUIEditor, EditorView)
	DEFINE_INTERFACES
	END_DEFINE_INTERFACES (EditorView)
	REFCOUNT_METHODS (EditorView)

	static constexpr const char* kMsgIdleTimer = "timer";

protected:
	tresult PLUGIN_API attached (void* parent, FIDString type) SMTG_OVERRIDE;
	tresult PLUGIN_API removed () SMTG_OVERRIDE;
	tresult PLUGIN_API onWheel (float distance) SMTG_OVERRIDE;
	tresult PLUGIN_API setFrame (IPlugFrame* frame) SMTG_OVERRIDE;

	// The host's UI run loop from the IPlugFrame, or null.
	Linux::IRunLoop* getRunLoop () const { return runLoop; }

private:
	class IdleTimer;
	void startIdleTimer ();
	void stopIdleTimer ();

	IPtr<IPlugFrame> plugFrameRef; // the subset's CPluginView holds its frame unreferenced
	IPtr<Linux::IRunLoop> runLoop;
	IPtr<IdleTimer> timer;
	int32 idleRate{100};
};

} // namespace Vst
} // namespace Steinberg
