// demo-audio: writes a deterministic demo pair for a side-chain effect and measures what the
// effect did to it.
//
//   demo-audio synth --out-dir DIR [--seconds S]
//                                         main "pad.wav" and side-chain "kick.wav"
//   demo-audio ducking --in IN --sidechain SC --out OUT
//                                         gain reduction under each side-chain hit, in dB
#include "audiofile.h"
#include "demosignals.h"
#include "duckinganalysis.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

namespace
{

// Both files use the same rate and length, so main and side-chain line up frame for frame.
int synth (const std::string& dir, double seconds)
{
	const double rate = 48000.0;
	ozu::cli::writeAudioFile (dir + "/pad.wav", ozu::demo::sustainedPad (rate, seconds),
	                          ozu::cli::SampleFormat::float32);
	ozu::cli::writeAudioFile (dir + "/kick.wav",
	                          ozu::demo::fourOnTheFloorKick (rate, seconds, 120.0),
	                          ozu::cli::SampleFormat::float32);
	std::printf ("wrote %s/pad.wav (main) and %s/kick.wav (side-chain): %.0f s, %.0f Hz, stereo\n",
	             dir.c_str (), dir.c_str (), seconds, rate);
	return 0;
}

int ducking (const std::string& inPath, const std::string& sidechainPath,
             const std::string& outPath)
{
	const auto in = ozu::cli::readAudioFile (inPath);
	const auto sidechain = ozu::cli::readAudioFile (sidechainPath);
	const auto out = ozu::cli::readAudioFile (outPath);
	const auto hits = ozu::demo::measureDucking (in, sidechain, out);
	std::printf ("%zu side-chain hits; gain reduction under each (deepest 10 ms, dB):\n",
	             hits.size ());
	double deepestSum = 0.0;
	double averageSum = 0.0;
	for (size_t i = 0; i < hits.size (); ++i)
	{
		// Ten values per row: each row starts with two spaces and a line ends after every tenth
		// value or the last one.
		std::printf ("%s%6.1f", i % 10 == 0 ? "  " : "", hits[i].deepestDb);
		if (i % 10 == 9 || i + 1 == hits.size ())
			std::printf ("\n");
		// The sums feed the means printed below. With no hits nothing is printed, which avoids
		// dividing by zero.
		deepestSum += hits[i].deepestDb;
		averageSum += hits[i].averageDb;
	}
	if (!hits.empty ())
	{
		const double count = static_cast<double> (hits.size ());
		std::printf ("  mean deepest %.1f dB, mean over each whole beat %.1f dB\n",
		             deepestSum / count, averageSum / count);
	}
	return 0;
}

} // namespace

int main (int argc, char** argv)
{
	CLI::App app{"Demo audio for side-chain effects: synthesis and measurement"};
	// Exactly one subcommand is required, so when synth was not parsed, ducking was.
	app.require_subcommand (1);

	std::string dir;
	auto* synthCommand = app.add_subcommand (
	    "synth", "Write a sustained pad (pad.wav, main) and a 120 BPM four-on-the-floor kick "
	             "(kick.wav, side-chain): 48 kHz, stereo, 32-bit float");
	// Only the folder is required. The file names are fixed, and existing files there are
	// overwritten by whatever writeAudioFile does.
	synthCommand->add_option ("--out-dir", dir, "Folder for the two files")->required ();
	double seconds = 10.0;
	// Limited to 1 to 3600 seconds, so both signals have at least 48000 frames.
	synthCommand->add_option ("--seconds", seconds, "Length of both files")
	    ->capture_default_str ()
	    ->check (CLI::Range (1.0, 3600.0));

	std::string inPath, sidechainPath, outPath;
	auto* duckingCommand = app.add_subcommand (
	    "ducking", "Print the gain reduction of OUT against IN under each hit of the side-chain");
	// All three files must exist before parsing succeeds; read errors later are caught below.
	duckingCommand->add_option ("--in", inPath, "Main input of the effect")
	    ->required ()
	    ->check (CLI::ExistingFile);
	duckingCommand->add_option ("--sidechain", sidechainPath, "Side-chain input of the effect")
	    ->required ()
	    ->check (CLI::ExistingFile);
	duckingCommand->add_option ("--out", outPath, "Output of the effect")
	    ->required ()
	    ->check (CLI::ExistingFile);

	// On a parse error or --help, the macro returns from main with CLI11's exit code.
	CLI11_PARSE (app, argc, argv);
	// Read, write and analysis errors arrive here as exceptions and become exit status 1.
	try
	{
		if (synthCommand->parsed ())
			return synth (dir, seconds);
		return ducking (inPath, sidechainPath, outPath);
	}
	catch (const std::exception& e)
	{
		std::fprintf (stderr, "demo-audio: %s\n", e.what ());
		return 1;
	}
}
