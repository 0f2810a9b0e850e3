// The effect's editor in an X11 window, for the commands that take its picture.
#pragma once

#include "effectsession.h"

#include "host/editorwindow.h"
#include "host/runloop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <memory>
#include <string>

namespace ozu::cli
{

class EffectEditor
{
public:
	// Throws std::runtime_error when no X display can be opened.
	static void requireDisplay ();

	// Creates the controller's editor view, hands it the content scale factor `scale` (1: none)
	// and opens it in a window driven by `runLoop`, embedded `how`. Throws std::runtime_error
	// when the effect has no editor or the editor refuses the scale or the window.
	EffectEditor (EffectSession& session, host::RunLoop& runLoop, double scale,
	              host::EditorWindow::Embedding how = host::EditorWindow::Embedding::kXEmbed);
	~EffectEditor ();
	EffectEditor (const EffectEditor&) = delete;
	EffectEditor& operator= (const EffectEditor&) = delete;

	host::EditorWindow& window () { return *editorWindow; }
	// The window's pixels as a PNG file; throws std::runtime_error when they cannot be written.
	void save (const std::string& path);
	// Detaches the view and closes the window.
	void close ();

private:
	Steinberg::IPtr<Steinberg::IPlugView> view;
	std::unique_ptr<host::EditorWindow> editorWindow;
};

} // namespace ozu::cli
