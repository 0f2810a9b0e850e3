// vorn-host snapshot BUNDLE --out FILE.png [--scale 2] [--embedding HOW]
#pragma once

#include "host/editorwindow.h"

#include <CLI/CLI.hpp>

#include <string>

namespace ozu::cli
{

struct SnapshotOptions
{
	std::string bundle;
	std::string out;
	double scale{1.0};
	host::EditorWindow::Embedding embedding{host::EditorWindow::Embedding::kXEmbed};
};

CLI::App* addSnapshotCommand (CLI::App& app, SnapshotOptions& options);
// Opens the effect's editor in an X11 window and saves the window as PNG. Needs an X display;
// throws std::runtime_error with a message for the user.
int runSnapshot (const SnapshotOptions& options);

} // namespace ozu::cli
