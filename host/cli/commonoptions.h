// Arguments and options that several commands take.
#pragma once

#include "host/editorwindow.h"

#include <CLI/CLI.hpp>

#include <string>

namespace ozu::cli
{

// BUNDLE: the module to load, required.
CLI::Option* addBundleArgument (CLI::App* command, std::string& bundle);

// --scale: the content scale factor handed to the editor.
CLI::Option* addScaleOption (CLI::App* command, double& scale);

// --embedding: how the host takes in the editor's window (xembed, xembed_info, reparent, none).
CLI::Option* addEmbeddingOption (CLI::App* command, host::EditorWindow::Embedding& embedding);

} // namespace ozu::cli
