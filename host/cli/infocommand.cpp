/*
 * Implements the info subcommand. inspect loads the bundle as a resident module and reads the
 * factory info and class list. When an audio effect class exists, it creates that effect with a
 * real-time run loop and host context to describe its buses and parameters. The resulting
 * ModuleReport is printed to stdout, either as aligned text or as indented JSON. Failures while
 * loading or creating the effect propagate as exceptions to main.
 */
#include "infocommand.h"

#include "commonoptions.h"
#include "effectdescription.h"
#include "effectsession.h"

#include "host/classinfo.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/residentmodule.h"
#include "host/runloop.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace ozu::cli
{

using namespace Steinberg;

namespace
{

// Holds everything info prints; `effect` stays empty when the module has no audio effect class.
struct ModuleReport
{
	host::FactoryInfo factory;
	std::vector<host::ClassInfo> classes;
	std::optional<EffectDescription> effect;
};

ModuleReport inspect (const std::string& bundle)
{
	auto module = host::loadResident (bundle);
	ModuleReport report;
	host::readFactoryInfo (module->factory (), report.factory);
	report.classes = host::listClasses (module->factory ());
	// The effect is created only when such a class exists, so a module with other classes still
	// gets its factory and classes reported.
	if (host::findClass (report.classes, kVstAudioEffectClass))
	{
		// The run loop and host context are declared before the session, so they are destroyed
		// after it at the end of this block.
		auto runLoop = owned (new host::RealTimeRunLoop);
		auto context = owned (new host::HostContext (runLoop));
		EffectSession session (module->factory (), context, *runLoop);
		report.effect = describeEffect (session);
	}
	return report;
}

// Known factory flag bits become names joined by ", " in a fixed order, and no known bit gives
// "none". For example, with kUnicode and kClassesDiscardable set, the text is "classes
// discardable, unicode".
std::string flagsText (int32 flags)
{
	std::string text;
	const auto add = [&] (const char* name)
	{ text += (text.empty () ? "" : ", ") + std::string (name); };
	if (flags & PFactoryInfo::kClassesDiscardable)
		add ("classes discardable");
	if (flags & PFactoryInfo::kLicenseCheck)
		add ("license check");
	if (flags & PFactoryInfo::kComponentNonDiscardable)
		add ("component non-discardable");
	if (flags & PFactoryInfo::kUnicode)
		add ("unicode");
	return text.empty () ? "none" : text;
}

void printText (const std::string& bundle, const ModuleReport& r)
{
	std::printf ("Module %s\n", bundle.c_str ());
	// The raw number is printed beside the names, so bits flagsText does not name still show.
	std::printf ("Factory\n  vendor  %s\n  url     %s\n  e-mail  %s\n  flags   %d (%s)\n",
	             r.factory.vendor.c_str (), r.factory.url.c_str (), r.factory.email.c_str (),
	             r.factory.flags, flagsText (r.factory.flags).c_str ());
	std::printf ("Classes (%zu)\n", r.classes.size ());
	for (size_t i = 0; i < r.classes.size (); ++i)
	{
		const auto& c = r.classes[i];
		// The index printed is the class's position in the list, the same order the JSON array
		// uses.
		std::printf ("  %zu  %s\n     cid %s, category \"%s\", sub-categories \"%s\", flags %u,\n"
		             "     cardinality %d, vendor \"%s\", version %s, SDK %s\n",
		             i, c.name.c_str (), c.cidString ().c_str (), c.category.c_str (),
		             c.subCategories.c_str (), c.classFlags, c.cardinality, c.vendor.c_str (),
		             c.version.c_str (), c.sdkVersion.c_str ());
	}
	// Without an effect, the text output ends after the classes.
	if (!r.effect)
		return;
	std::printf ("Audio buses of %s\n", r.effect->name.c_str ());
	for (const auto& b : r.effect->audioBuses)
		std::printf ("  %-6s %-4s %d ch  %-8s %s\n", b.isInput ? "input" : "output",
		             b.isAux ? "aux" : "main", b.channels, b.defaultActive ? "active" : "inactive",
		             b.name.c_str ());
	std::printf ("Parameters (%zu)\n", r.effect->parameters.size ());
	// The header widths match the row format below so that the columns line up. A title longer
	// than 20 characters pushes later columns right, because %-20s pads but does not cut.
	std::printf ("  %10s  %-20s %-6s %5s  %-20s %s\n", "id", "title", "units", "steps", "default",
	             "flags");
	for (const auto& p : r.effect->parameters)
		std::printf ("  %10u  %-20s %-6s %5d  %-20s 0x%x\n", p.id, p.title.c_str (),
		             p.units.c_str (), p.stepCount, p.defaultText.c_str (),
		             static_cast<unsigned> (p.flags));
}

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The key and value are written with an explicit length, so a string containing zero bytes is
// written whole.
void field (Writer& w, const char* key, const std::string& value)
{
	w.Key (key);
	w.String (value.c_str (), static_cast<rapidjson::SizeType> (value.size ()));
}

// Carries the same content as printText in one object: bundle, factory, classes, and effect only
// when one was described. Factory flags appear as their integer only, and each parameter's default
// appears both as the normalised value and as its text.
void printJson (const std::string& bundle, const ModuleReport& r)
{
	rapidjson::StringBuffer buffer;
	Writer w (buffer);
	w.SetIndent (' ', 2);
	w.StartObject ();
	field (w, "bundle", bundle);
	w.Key ("factory");
	w.StartObject ();
	field (w, "vendor", r.factory.vendor);
	field (w, "url", r.factory.url);
	field (w, "email", r.factory.email);
	w.Key ("flags");
	w.Int (r.factory.flags);
	w.EndObject ();
	w.Key ("classes");
	w.StartArray ();
	for (const auto& c : r.classes)
	{
		w.StartObject ();
		field (w, "cid", c.cidString ());
		field (w, "category", c.category);
		field (w, "name", c.name);
		field (w, "subCategories", c.subCategories);
		w.Key ("classFlags");
		w.Uint (c.classFlags);
		w.Key ("cardinality");
		w.Int (c.cardinality);
		field (w, "vendor", c.vendor);
		field (w, "version", c.version);
		field (w, "sdkVersion", c.sdkVersion);
		w.EndObject ();
	}
	w.EndArray ();
	if (r.effect)
	{
		w.Key ("effect");
		w.StartObject ();
		field (w, "name", r.effect->name);
		w.Key ("buses");
		w.StartArray ();
		for (const auto& b : r.effect->audioBuses)
		{
			w.StartObject ();
			field (w, "name", b.name);
			field (w, "direction", b.isInput ? "input" : "output");
			field (w, "type", b.isAux ? "aux" : "main");
			w.Key ("channels");
			w.Int (b.channels);
			w.Key ("defaultActive");
			w.Bool (b.defaultActive);
			w.EndObject ();
		}
		w.EndArray ();
		w.Key ("parameters");
		w.StartArray ();
		for (const auto& p : r.effect->parameters)
		{
			w.StartObject ();
			w.Key ("id");
			w.Uint (p.id);
			field (w, "title", p.title);
			field (w, "units", p.units);
			w.Key ("stepCount");
			w.Int (p.stepCount);
			w.Key ("default");
			w.Double (p.defaultValue);
			field (w, "defaultText", p.defaultText);
			w.Key ("flags");
			w.Int (p.flags);
			w.EndObject ();
		}
		w.EndArray ();
		w.EndObject ();
	}
	w.EndObject ();
	std::printf ("%s\n", buffer.GetString ());
}

} // namespace

CLI::App* addInfoCommand (CLI::App& app, InfoOptions& options)
{
	auto* command = app.add_subcommand (
	    "info",
	    "Show a module's factory, its classes, and the buses and parameters (with the display "
	    "text of each default) of its first audio effect");
	addBundleArgument (command, options.bundle);
	// As a flag, --json takes no value; its presence sets json to true.
	command->add_flag ("--json", options.json, "Print JSON instead of text");
	return command;
}

int runInfo (const InfoOptions& options)
{
	// Always returns 0 once printing is done; every failure arrives as an exception instead.
	const ModuleReport report = inspect (options.bundle);
	if (options.json)
		printJson (options.bundle, report);
	else
		printText (options.bundle, report);
	return 0;
}

} // namespace ozu::cli
