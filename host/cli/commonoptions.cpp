/*
 * Registers the options that several subcommands share on a CLI11 command, each bound to a
 * variable the caller owns, and returns the option so the caller can adjust it further. The
 * embedding option turns the names host::EditorWindow gives for its embeddings into the
 * enumeration's value and back for help.
 */
#include "commonoptions.h"

#include <string>

namespace ozu::cli
{

CLI::Option* addBundleArgument (CLI::App* command, std::string& bundle)
{
	return command->add_option ("BUNDLE", bundle, "The NAME.vst3 bundle folder")->required ();
}

// The range check rejects a scale outside 0.25 to 8.0 while parsing, and capture_default_str shows
// the variable's value at registration as the default in help.
CLI::Option* addScaleOption (CLI::App* command, double& scale)
{
	return command
	    ->add_option ("--scale", scale,
	                  "Content scale factor handed to the editor (IPlugViewContentScaleSupport)")
	    ->capture_default_str ()
	    ->check (CLI::Range (0.25, 8.0));
}

CLI::Option* addEmbeddingOption (CLI::App* command, host::EditorWindow::Embedding& embedding)
{
	// The names are joined with ", " once, here, so the validation error can list every accepted
	// name.
	std::string names;
	for (auto how : host::EditorWindow::kEmbeddings)
		names += std::string (names.empty () ? "" : ", ") + host::EditorWindow::nameOf (how);
	// Names in, the enumeration's value out, as CLI11 reads an enumeration.
	auto byName = [names] (std::string text)
	{
		for (auto how : host::EditorWindow::kEmbeddings)
			if (text == host::EditorWindow::nameOf (how))
				return std::to_string (static_cast<int> (how));
		throw CLI::ValidationError ("'" + text + "' is none of " + names);
	};
	// The help default is the name of whatever `embedding` holds when the option is added, not its
	// integer.
	return command
	    ->add_option ("--embedding", embedding,
	                  "How the host takes in the editor's window: xembed (as the VST 3 SDK's "
	                  "editorhost), xembed_info (rewrites its _XEMBED_INFO), reparent (reparents "
	                  "and maps it, no XEmbed) or none (leaves it to the editor)")
	    ->transform (byName, "", "embedding")
	    ->type_name ("HOW")
	    ->default_str (host::EditorWindow::nameOf (embedding));
}

} // namespace ozu::cli
