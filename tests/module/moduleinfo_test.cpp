// Contents/moduleinfo.json agrees with the factory of the module it describes.
#include "host/classinfo.h"
#include "host/module.h"
#include "vornmodule.h"

#include "version.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

namespace
{

rapidjson::Document readModuleInfo ()
{
	// When the file is missing, the text stays empty, and rapidjson reports a parse error for an
	// empty document. The tests catch that error through HasParseError.
	std::ifstream file (std::string (VORN_BUNDLE_PATH) + "/Contents/moduleinfo.json");
	std::stringstream text;
	text << file.rdbuf ();
	rapidjson::Document doc;
	doc.Parse (text.str ().c_str ());
	return doc;
}

std::string str (const rapidjson::Value& v, const char* key)
{
	// A missing key, or one that holds no string, gives a visible placeholder, so the comparison
	// fails with a readable value.
	return v.HasMember (key) && v[key].IsString () ? v[key].GetString () : "<missing>";
}

TEST (ModuleInfo, DescribesTheModuleAsItsFactoryDoes)
{
	const rapidjson::Document doc = readModuleInfo ();
	ASSERT_FALSE (doc.HasParseError ());
	ASSERT_TRUE (doc.IsObject ());
	EXPECT_EQ (str (doc, "Name"), "Vorn");
	EXPECT_EQ (str (doc, "Version"), FULL_VERSION_STR);
	EXPECT_EQ (str (doc, "Version"), "0.4.0.0");

	const auto& factoryInfo = doc["Factory Info"];
	EXPECT_EQ (str (factoryInfo, "Vendor"), "tovrin");
	EXPECT_EQ (str (factoryInfo, "URL"), stringCompanyWeb);
	EXPECT_EQ (str (factoryInfo, "E-Mail"), stringCompanyEmail);
	EXPECT_TRUE (factoryInfo["Flags"]["Unicode"].GetBool ());
	EXPECT_FALSE (factoryInfo["Flags"]["Classes Discardable"].GetBool ());
	EXPECT_FALSE (factoryInfo["Flags"]["Component Non Discardable"].GetBool ());
	ASSERT_TRUE (doc["Compatibility"].IsArray ());
	EXPECT_EQ (doc["Compatibility"].Size (), 0u);

	auto module = moduletest::loadVorn ();
	ASSERT_TRUE (module);
	const auto classes = ozu::host::listClasses (module->factory ());
	const auto& listed = doc["Classes"];
	ASSERT_TRUE (listed.IsArray ());
	// The sizes are compared before the loop, so classes[i] is never read past its end.
	ASSERT_EQ (listed.Size (), classes.size ());
	for (rapidjson::SizeType i = 0; i < listed.Size (); ++i)
	{
		SCOPED_TRACE ("class " + std::to_string (i));
		const auto& c = listed[i];
		EXPECT_EQ (str (c, "CID"), classes[i].cidString ());
		EXPECT_EQ (str (c, "Category"), classes[i].category);
		EXPECT_EQ (str (c, "Name"), classes[i].name);
		EXPECT_EQ (str (c, "Vendor"), "tovrin"); // the factory's, as the class names none
		EXPECT_EQ (str (c, "Version"), "0.4.0.0");
		EXPECT_EQ (str (c, "SDKVersion"), "VST 3.7.7");
		EXPECT_EQ (c["Class Flags"].GetUint (), classes[i].classFlags);
		// 2147483647 is the value of PClassInfo::kManyInstances, 0x7FFFFFFF, which the factory
		// reports for both classes.
		EXPECT_EQ (c["Cardinality"].GetInt (), 2147483647);
		ASSERT_TRUE (c["Sub Categories"].IsArray ());
		ASSERT_TRUE (c["Snapshots"].IsArray ());
	}
	// The sub-category arrays are indexed directly below, so the count of two classes is confirmed
	// first.
	ASSERT_EQ (listed.Size (), 2u);
	ASSERT_EQ (listed[0]["Sub Categories"].Size (), 1u);
	EXPECT_STREQ (listed[0]["Sub Categories"][0].GetString (), "Fx");
	EXPECT_EQ (listed[1]["Sub Categories"].Size (), 0u);
}

// Width and height from a PNG file's header; (0, 0) when the file is no PNG.
std::pair<uint32_t, uint32_t> pngSize (const std::string& path)
{
	// The 24 bytes cover the 8-byte signature plus the IHDR chunk's length and type (bytes 8 to
	// 15), then the width at byte 16 and the height at byte 20.
	std::ifstream file (path, std::ios::binary);
	unsigned char header[24] = {};
	// A file shorter than 24 bytes fails the read, and any file whose bytes 1 to 3 are not "PNG"
	// is rejected. Both cases return (0, 0).
	if (!file.read (reinterpret_cast<char*> (header), sizeof (header)) ||
	    std::string (reinterpret_cast<char*> (header) + 1, 3) != "PNG")
		return {0, 0};
	// The bytes are read big-endian, as PNG stores them. For example, 00 00 01 E0 gives 480.
	auto word = [&] (int at)
	{
		return uint32_t (header[at]) << 24 | uint32_t (header[at + 1]) << 16 |
		       uint32_t (header[at + 2]) << 8 | uint32_t (header[at + 3]);
	};
	return {word (16), word (20)};
}

TEST (ModuleInfo, ListsTheEditorSnapshotsThatTheBundleCarries)
{
	const rapidjson::Document doc = readModuleInfo ();
	ASSERT_FALSE (doc.HasParseError ());
	const auto& processor = doc["Classes"][0];
	ASSERT_EQ (str (processor, "Name"), "Vorn");
	const std::string cid = str (processor, "CID");
	// 32 characters is the 16-byte class id written in hex. The snapshot file names begin with it.
	ASSERT_EQ (cid.size (), 32u);
	const auto& snapshots = processor["Snapshots"];
	ASSERT_EQ (snapshots.Size (), 2u);
	const struct
	{
		double scale;
		const char* suffix;
		uint32_t width, height;
	} expected[] = {{1.0, "_snapshot.png", 480, 390}, {2.0, "_snapshot_2.0x.png", 960, 780}};
	for (rapidjson::SizeType i = 0; i < 2; ++i)
	{
		SCOPED_TRACE (expected[i].suffix);
		EXPECT_EQ (snapshots[i]["Scale Factor"].GetDouble (), expected[i].scale);
		const std::string path = str (snapshots[i], "Path");
		EXPECT_EQ (path, "Contents/Resources/Snapshots/" + cid + expected[i].suffix);
		EXPECT_EQ (pngSize (std::string (VORN_BUNDLE_PATH) + "/" + path),
		           std::make_pair (expected[i].width, expected[i].height));
	}
	// The controller class has no picture of its own.
	EXPECT_EQ (doc["Classes"][1]["Snapshots"].Size (), 0u);
}

TEST (ModuleInfo, TheBundleCarriesTheEditorsDescriptionAndBitmaps)
{
	const std::string resources = std::string (VORN_BUNDLE_PATH) + "/Contents/Resources/";
	std::ifstream description (resources + "myplugineditor.uidesc", std::ios::binary);
	ASSERT_TRUE (description);
	char first = 0;
	description.get (first);
	EXPECT_EQ (first, '{'); // UTF-8 without a byte-order mark
	const struct
	{
		const char* file;
		uint32_t width, height;
	} bitmaps[] = {{"qxlogo.png", 100, 81},
	               {"bg.png", 470, 215},
	               {"bgoff.png", 470, 215},
	               {"merge.png", 280, 110}};
	for (const auto& b : bitmaps)
		EXPECT_EQ (pngSize (resources + b.file), std::make_pair (b.width, b.height)) << b.file;
}

} // namespace
