/*
 * Builds indented JSON describing a module from its factory info and class list. The top object
 * holds Name, Version, Factory Info, an empty Compatibility array and one object per class. Each
 * class's bar-separated sub-category string is split into an array, and a class with no vendor of
 * its own takes the factory's. The text ends with a newline.
 */
#include "moduleinfojson.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace ozu::cli
{

namespace
{

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// "Fx|Dynamics" → {"Fx", "Dynamics"}; an empty text gives no entry.
std::vector<std::string> splitSubCategories (const std::string& text)
{
	std::vector<std::string> parts;
	size_t start = 0;
	// Empty pieces from leading, doubled or trailing bars are dropped. For "Fx||Delay|" (10
	// characters), "Fx" is taken before the bar at 2, the bar at 3 gives nothing, and "Delay" is
	// taken up to the bar at 9, giving {"Fx", "Delay"}.
	while (start < text.size ())
	{
		size_t bar = text.find ('|', start);
		if (bar == std::string::npos)
			bar = text.size ();
		if (bar > start)
			parts.push_back (text.substr (start, bar - start));
		// When no bar remains, start passes text.size () and the loop ends.
		start = bar + 1;
	}
	return parts;
}

void writeString (Writer& w, const char* key, const std::string& value)
{
	w.Key (key);
	w.String (value.c_str (), static_cast<rapidjson::SizeType> (value.size ()));
}

void writeFactoryInfo (Writer& w, const host::FactoryInfo& f)
{
	using Steinberg::PFactoryInfo;
	w.Key ("Factory Info");
	w.StartObject ();
	writeString (w, "Vendor", f.vendor);
	writeString (w, "URL", f.url);
	writeString (w, "E-Mail", f.email);
	w.Key ("Flags");
	// Only these three factory bits are written as booleans; kLicenseCheck does not appear here.
	w.StartObject ();
	w.Key ("Unicode");
	w.Bool ((f.flags & PFactoryInfo::kUnicode) != 0);
	w.Key ("Classes Discardable");
	w.Bool ((f.flags & PFactoryInfo::kClassesDiscardable) != 0);
	w.Key ("Component Non Discardable");
	w.Bool ((f.flags & PFactoryInfo::kComponentNonDiscardable) != 0);
	w.EndObject ();
	w.EndObject ();
}

void writeClass (Writer& w, const host::ClassInfo& c, const std::string& factoryVendor)
{
	w.StartObject ();
	writeString (w, "CID", c.cidString ());
	writeString (w, "Category", c.category);
	writeString (w, "Name", c.name);
	// An empty class vendor falls back to the factory's vendor.
	writeString (w, "Vendor", c.vendor.empty () ? factoryVendor : c.vendor);
	writeString (w, "Version", c.version);
	writeString (w, "SDKVersion", c.sdkVersion);
	w.Key ("Sub Categories");
	w.StartArray ();
	for (const auto& sub : splitSubCategories (c.subCategories))
		w.String (sub.c_str (), static_cast<rapidjson::SizeType> (sub.size ()));
	w.EndArray ();
	w.Key ("Class Flags");
	w.Uint (c.classFlags);
	w.Key ("Cardinality");
	w.Int (c.cardinality);
	// Snapshots is always written as an empty array.
	w.Key ("Snapshots");
	w.StartArray ();
	w.EndArray ();
	w.EndObject ();
}

} // namespace

std::string moduleInfoJson (const std::string& moduleName, const std::string& version,
                            const host::FactoryInfo& factory,
                            const std::vector<host::ClassInfo>& classes)
{
	rapidjson::StringBuffer buffer;
	Writer w (buffer);
	w.SetIndent (' ', 2);
	w.StartObject ();
	writeString (w, "Name", moduleName);
	writeString (w, "Version", version);
	writeFactoryInfo (w, factory);
	w.Key ("Compatibility");
	w.StartArray ();
	w.EndArray ();
	w.Key ("Classes");
	w.StartArray ();
	for (const auto& c : classes)
		writeClass (w, c, factory.vendor);
	w.EndArray ();
	w.EndObject ();
	// The buffer's byte size bounds the copy, and a trailing newline is appended.
	return std::string (buffer.GetString (), buffer.GetSize ()) + "\n";
}

} // namespace ozu::cli
