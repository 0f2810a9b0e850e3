// Building descriptions from text in tests.
#pragma once

#include "vstgui/uidescription/uidescription.h"
#include <string>

namespace VSTGUI
{
namespace Test
{

inline SharedPointer<UIDescription> parseDescription (const std::string& json,
                                                      bool* parsed = nullptr)
{
	Xml::MemoryContentProvider content (json.data (), static_cast<uint32_t> (json.size ()));
	auto description = makeOwned<UIDescription> (&content);
	bool ok = description->parse ();
	if (parsed)
		*parsed = ok;
	return description;
}

// A description holding the given templates (the inside of "templates") and control tags.
inline std::string withTemplates (const std::string& templates)
{
	return R"({"vstgui-ui-description": {"version": "1",
		"control-tags": {"MergeAux": "100", "Gain": "106", "FilterType": "107"},
		"templates": {)" +
	       templates + "}}}";
}

} // namespace Test
} // namespace VSTGUI
