// vorn-host: a command-line VST 3 host for effects with a main and an optional aux input.
#include "infocommand.h"
#include "processcommand.h"
#include "snapshotcommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

int main (int argc, char** argv)
{
	CLI::App app{
	    "vorn-host: load a VST 3 effect bundle, describe it, run audio files through it or "
	    "take a picture of its editor"};
	// Exactly one subcommand is required, so CLI11 rejects none or several during parsing.
	app.require_subcommand (1, 1);

	ozu::cli::InfoOptions info;
	ozu::cli::ProcessOptions process;
	ozu::cli::SnapshotOptions snapshot;
	auto* infoCommand = ozu::cli::addInfoCommand (app, info);
	ozu::cli::addProcessCommand (app, process);
	auto* snapshotCommand = ozu::cli::addSnapshotCommand (app, snapshot);

	// On a parse error or --help, CLI11_PARSE returns from main with CLI11's exit code before any
	// command runs.
	CLI11_PARSE (app, argc, argv);
	try
	{
		if (infoCommand->parsed ())
			return ozu::cli::runInfo (info);
		if (snapshotCommand->parsed ())
			return ozu::cli::runSnapshot (snapshot);
		// Exactly one subcommand was parsed, so when it was neither info nor snapshot it was
		// process.
		return ozu::cli::runProcess (process);
	}
	catch (const std::exception& e)
	{
		// Any std::exception from a command is reported on stderr and turns into exit status 1.
		std::fprintf (stderr, "vorn-host: error: %s\n", e.what ());
		return 1;
	}
}
