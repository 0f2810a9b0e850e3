// vorn-host process BUNDLE --in MAIN.wav [--sidechain SC.wav] --out OUT.wav ...
//     [--editor-png EDITOR.png [--scale S] [--embedding HOW]]
#pragma once

#include "host/editorwindow.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace ozu::cli
{

struct ProcessOptions
{
	std::string bundle;
	std::string in;
	std::string sidechain;
	std::string out;
	std::vector<std::string> assignments; // "ID=VALUE"
	int blockSize{512};
	bool doublePrecision{false};
	std::string stateIn;
	std::string stateOut;
	std::string editorPng;
	double scale{1.0};
	host::EditorWindow::Embedding embedding{host::EditorWindow::Embedding::kXEmbed};
};

CLI::App* addProcessCommand (CLI::App& app, ProcessOptions& options);
// Throws std::runtime_error or std::invalid_argument with a message for the user.
int runProcess (const ProcessOptions& options);

} // namespace ozu::cli
