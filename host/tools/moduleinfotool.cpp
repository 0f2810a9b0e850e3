// moduleinfo: writes a bundle's Contents/moduleinfo.json from what its factory reports once
// loaded, the way VST 3 SDK 3.7 hosts expect to find it.
#include "host/classinfo.h"
#include "host/module.h"
#include "host/moduleinfojson.h"
#include "host/residentmodule.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>

int main (int argc, char** argv)
{
	CLI::App app{"Write the moduleinfo.json of a VST 3 bundle from its loaded factory"};
	std::string bundle, version, out;
	app.add_option ("BUNDLE", bundle, "The NAME.vst3 bundle folder")->required ();
	app.add_option ("--version", version, "The module's version, e.g. 1.0.0.0")->required ();
	app.add_option ("--out", out, "Output file (default: standard output)");
	CLI11_PARSE (app, argc, argv);

	std::string error;
	// On failure, Module::load fills `error` with the reason printed below.
	auto module = ozu::host::Module::load (bundle, error);
	if (!module)
	{
		std::fprintf (stderr, "moduleinfo: cannot load '%s': %s\n", bundle.c_str (),
		              error.c_str ());
		return 1;
	}
	// Keeps the library mapped after the module is released; the result is not checked.
	ozu::host::keepResident (*module);
	ozu::host::FactoryInfo factory;
	// Without factory information no JSON is written and the tool exits with status 1.
	if (!ozu::host::readFactoryInfo (module->factory (), factory))
	{
		std::fprintf (stderr, "moduleinfo: '%s' gives no factory information\n", bundle.c_str ());
		return 1;
	}
	const std::string json = ozu::host::moduleInfoJson (
	    ozu::host::Module::moduleName (bundle), version, factory,
	    ozu::host::listClasses (module->factory ()), ozu::host::findSnapshots (bundle));
	if (out.empty ())
	{
		std::fputs (json.c_str (), stdout);
		return 0;
	}
	// Truncates any existing file. Checking after the write catches both open and write failures.
	std::ofstream file (out, std::ios::binary | std::ios::trunc);
	file << json;
	if (!file)
	{
		std::fprintf (stderr, "moduleinfo: cannot write '%s'\n", out.c_str ());
		return 1;
	}
	return 0;
}
