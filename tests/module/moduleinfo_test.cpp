// Contents/moduleinfo.json agrees with the factory of the module it describes.
#include "host/classinfo.h"
#include "host/module.h"
#include "vornmodule.h"

#include "version.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace
{

rapidjson::Document readModuleInfo ()
{
	std::ifstream file (std::string (VORN_BUNDLE_PATH) + "/Contents/moduleinfo.json");
	std::stringstream text;
	text << file.rdbuf ();
	rapidjson::Document doc;
	doc.Parse (text.str ().c_str ());
	return doc;
}

std::string str (const rapidjson::Value& v, const char* key)
{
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
		EXPECT_EQ (c["Cardinality"].GetInt (), 2147483647);
		ASSERT_TRUE (c["Sub Categories"].IsArray ());
		ASSERT_TRUE (c["Snapshots"].IsArray ());
	}
	ASSERT_EQ (listed.Size (), 2u);
	ASSERT_EQ (listed[0]["Sub Categories"].Size (), 1u);
	EXPECT_STREQ (listed[0]["Sub Categories"][0].GetString (), "Fx");
	EXPECT_EQ (listed[1]["Sub Categories"].Size (), 0u);
}

} // namespace
