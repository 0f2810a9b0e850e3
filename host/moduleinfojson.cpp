/*
 * Builds the text of a bundle's moduleinfo.json and scans a bundle folder for snapshot images to
 * list in it. moduleInfoJson drives one pretty writer through the module fields, the factory
 * block, an always-empty compatibility list and one object per class. writeClass takes that
 * class's images from the map findSnapshots returns, keyed by the same CID text. Each helper
 * writes into whatever object or array is open, so it must run between the matching Start and End
 * calls.
 */
#include "host/moduleinfojson.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace ozu
{
namespace host
{

namespace
{

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// "Fx|Dynamics" → {"Fx", "Dynamics"}; an empty text gives no entry.
std::vector<std::string> splitSubCategories (const std::string& text)
{
	// Each run between bars becomes one entry and empty runs are dropped, so "Fx||Dynamics|" still
	// gives {"Fx", "Dynamics"}.
	std::vector<std::string> parts;
	size_t start = 0;
	while (start < text.size ())
	{
		size_t bar = text.find ('|', start);
		if (bar == std::string::npos)
			bar = text.size ();
		if (bar > start)
			parts.push_back (text.substr (start, bar - start));
		// Steps past the bar; when no bar was left, bar equals the size and the loop ends.
		start = bar + 1;
	}
	return parts;
}

void writeString (Writer& w, const char* key, const std::string& value)
{
	w.Key (key);
	w.String (value.c_str (), static_cast<rapidjson::SizeType> (value.size ()));
}

void writeFactoryInfo (Writer& w, const FactoryInfo& f)
{
	using Steinberg::PFactoryInfo;
	w.Key ("Factory Info");
	w.StartObject ();
	writeString (w, "Vendor", f.vendor);
	writeString (w, "URL", f.url);
	writeString (w, "E-Mail", f.email);
	w.Key ("Flags");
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

void writeClass (Writer& w, const ClassInfo& c, const std::string& factoryVendor,
                 const SnapshotsByClass& snapshots)
{
	w.StartObject ();
	writeString (w, "CID", c.cidString ());
	writeString (w, "Category", c.category);
	writeString (w, "Name", c.name);
	// A class with an empty vendor is reported with the factory's vendor.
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
	w.Key ("Snapshots");
	w.StartArray ();
	// The lookup uses the same CID text as the "CID" field; a class with no images still gets an
	// empty "Snapshots" array.
	const auto found = snapshots.find (c.cidString ());
	if (found != snapshots.end ())
	{
		for (const auto& snapshot : found->second)
		{
			w.StartObject ();
			w.Key ("Scale Factor");
			w.Double (snapshot.scaleFactor);
			writeString (w, "Path", snapshot.path);
			w.EndObject ();
		}
	}
	w.EndArray ();
	w.EndObject ();
}

} // namespace

std::string moduleInfoJson (const std::string& moduleName, const std::string& version,
                            const FactoryInfo& factory, const std::vector<ClassInfo>& classes,
                            const SnapshotsByClass& snapshots)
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
		writeClass (w, c, factory.vendor, snapshots);
	w.EndArray ();
	w.EndObject ();
	// The copy uses the buffer's size, and the text ends with one newline.
	return std::string (buffer.GetString (), buffer.GetSize ()) + "\n";
}

SnapshotsByClass findSnapshots (const std::string& bundlePath)
{
	namespace fs = std::filesystem;
	const std::string folder = "Contents/Resources/Snapshots";
	SnapshotsByClass result;
	std::error_code error;
	// With the error_code overload, a missing or unreadable folder gives an empty map instead of
	// an exception.
	for (const auto& entry : fs::directory_iterator (fs::path (bundlePath) / folder, error))
	{
		const std::string name = entry.path ().filename ().string ();
		const std::string marker = "_snapshot";
		const size_t at = name.find (marker);
		// A name passes only if the marker starts at character 32, so the prefix is a full CID,
		// and it ends in ".png"; other files are skipped.
		if (at != 32 || name.size () < 4 || name.compare (name.size () - 4, 4, ".png") != 0)
			continue;
		// The text between the marker and ".png" is empty for "<CID>_snapshot.png", which keeps
		// scale 1, and "_2.0x" for "<CID>_snapshot_2.0x.png".
		const std::string rest =
		    name.substr (at + marker.size (), name.size () - 4 - at - marker.size ());
		double scale = 1.0;
		if (!rest.empty ())
		{
			// "_2.0x"
			if (rest.front () != '_' || rest.back () != 'x')
				continue;
			char* end = nullptr;
			const std::string number = rest.substr (1, rest.size () - 2);
			scale = std::strtod (number.c_str (), &end);
			// "_2.0x" parses fully to scale 2; "_x" leaves an empty number, "_2.0ax" stops before
			// the end and "_0x" is not positive, so all three are skipped.
			if (number.empty () || *end != '\0' || !(scale > 0.0))
				continue;
		}
		result[name.substr (0, at)].push_back ({scale, folder + "/" + name});
	}
	// Each class's images are ordered from smallest to largest scale.
	for (auto& [cid, list] : result)
		std::sort (list.begin (), list.end (),
		           [] (const Snapshot& a, const Snapshot& b)
		           { return a.scaleFactor < b.scaleFactor; });
	return result;
}

} // namespace host
} // namespace ozu
