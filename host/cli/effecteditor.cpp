/*
 * Opens an effect's editor view in an X11 window. The constructor checks for a controller and a
 * view, applies a content scale only when one is asked for, then hands the view to
 * host::EditorWindow. save writes the window's pixels, close closes the window and then drops the
 * view, and the destructor calls close.
 */
#include "effecteditor.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <stdexcept>

namespace ozu::cli
{

using namespace Steinberg;
using namespace Steinberg::Vst;

void EffectEditor::requireDisplay ()
{
	if (!host::EditorWindow::displayAvailable ())
		throw std::runtime_error ("no X display: set DISPLAY or run under xvfb-run");
}

EffectEditor::EffectEditor (EffectSession& session, host::RunLoop& runLoop, double scale,
                            host::EditorWindow::Embedding how)
{
	if (!session.controller ())
		throw std::runtime_error ("'" + session.className () + "' has no edit controller");
	view = owned (session.controller ()->createView (ViewType::kEditor));
	if (!view)
		throw std::runtime_error ("'" + session.className () + "' has no editor");
	// A scale of exactly 1.0 never touches the scaling interface, so editors without
	// IPlugViewContentScaleSupport still open.
	if (scale != 1.0)
	{
		FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
		// Any result other than kResultTrue counts as a refusal and aborts the editor.
		if (!scaling || scaling->setContentScaleFactor (static_cast<float> (scale)) != kResultTrue)
			throw std::runtime_error ("the editor does not take a content scale factor");
	}
	std::string error;
	editorWindow = host::EditorWindow::open (view, runLoop, error, how);
	if (!editorWindow)
		throw std::runtime_error ("cannot open the editor: " + error);
}

EffectEditor::~EffectEditor ()
{
	close ();
}

void EffectEditor::save (const std::string& path)
{
	std::string error;
	// The window's error text becomes the exception message unchanged.
	if (!editorWindow->saveScreenshot (path, error))
		throw std::runtime_error (error);
}

void EffectEditor::close ()
{
	if (editorWindow)
		editorWindow->close ();
	// The view reference is released only after the window has been closed.
	view = nullptr;
}

} // namespace ozu::cli
