// The editor's UI description as committed: its sections, control tags, templates and views, and
// that the view kit builds every template from it without a warning.
#include "vornids.h"

#include "vstgui/lib/cview.h"
#include "vstgui/lib/platform/linux/linuxresources.h"
#include "vstgui/uidescription/detail/jsontree.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using VSTGUI::Detail::JsonNode;

const std::string kDescriptionPath = std::string (VORN_RESOURCE_DIR) + "/myplugineditor.uidesc";

// Reads the file in binary so that its first byte is seen as stored. If the file cannot be opened,
// the result is an empty string.
std::string readDescription ()
{
	std::ifstream file (kDescriptionPath, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf ();
	return text.str ();
}

// Member names in stored order. The tests compare these lists in order, so they rely on the tree
// keeping the file's order of keys.
std::vector<std::string> keys (const JsonNode& node)
{
	std::vector<std::string> result;
	for (const auto& member : node.members)
		result.push_back (member.first);
	return result;
}

class EditorDescription : public ::testing::Test
{
protected:
	// Runs before every test. A failed ASSERT here stops that test before its body, so the bodies
	// may assume a parsed tree with the top-level description object.
	void SetUp () override
	{
		text = readDescription ();
		std::string error;
		ASSERT_TRUE (VSTGUI::Detail::parseJsonTree (text, root, error)) << error;
		description = root.find ("vstgui-ui-description");
		ASSERT_NE (description, nullptr);
	}
	// Dereferences the lookup without checking it, so the named section must exist in the
	// description.
	const JsonNode& section (const char* name) const { return *description->find (name); }
	const JsonNode& templateRoot (const char* name) const
	{
		return *section ("templates").find (name);
	}

	std::string text;
	JsonNode root;
	const JsonNode* description{nullptr};
};

TEST_F (EditorDescription, IsUtf8WithoutAByteOrderMarkWithItsSectionsInOrder)
{
	ASSERT_FALSE (text.empty ());
	// A '{' as the very first byte rules out a byte order mark in front of the JSON.
	EXPECT_EQ (text.front (), '{');
	EXPECT_EQ (keys (*description),
	           (std::vector<std::string>{"version", "bitmaps", "fonts", "colors", "gradients",
	                                     "control-tags", "custom", "templates"}));
	EXPECT_EQ (section ("version").value, "1");
	// fonts, colors and gradients must be present, and each must be an empty object.
	for (const char* empty : {"fonts", "colors", "gradients"})
		EXPECT_TRUE (section (empty).isObject () && section (empty).members.empty ()) << empty;

	EXPECT_EQ (keys (section ("bitmaps")),
	           (std::vector<std::string>{"qxlogo", "bg", "bgoff", "merge"}));
	// Each bitmap's path must be its own name plus ".png", which ties the four entries to the
	// bitmap files.
	for (const auto& [name, bitmap] : section ("bitmaps").members)
		EXPECT_EQ (bitmap.find ("path")->value, name + ".png");

	EXPECT_EQ (keys (section ("templates")),
	           (std::vector<std::string>{"view", "filter1", "filter2", "mergeOn", "mergeOff",
	                                     "bypassOff", "bypassOn"}));
}

TEST_F (EditorDescription, ControlTagsNameTheParameters)
{
	const std::vector<std::pair<std::string, Steinberg::Vst::ParamID>> expected = {
	    {"Bypass", ozu::kBypassId}, {"MergeAux", ozu::kMergeAuxId},
	    {"Attack", ozu::kAttackId}, {"Release", ozu::kReleaseId},
	    {"Sync", ozu::kSyncId},     {"View2", ozu::kView2Id},
	    {"Gain", ozu::kGainId},     {"FilterType", ozu::kFilterTypeId},
	    {"LPF_Q", ozu::kLpfQId}};
	const auto& tags = section ("control-tags").members;
	ASSERT_EQ (tags.size (), expected.size ());
	// Tags are compared by position, so both their order and their values matter. Each value is
	// the decimal string of the parameter's ID.
	for (size_t i = 0; i < tags.size (); ++i)
	{
		EXPECT_EQ (tags[i].first, expected[i].first);
		EXPECT_EQ (tags[i].second.value, std::to_string (expected[i].second));
	}
}

TEST_F (EditorDescription, TheRunningEditorFindsNoFocusDrawingSettings)
{
	const JsonNode& custom = section ("custom");
	// FocusDrawing must exist with no members, and VST3Editor must hold only a Path that names
	// this same description file.
	EXPECT_TRUE (custom.find ("FocusDrawing")->members.empty ());
	EXPECT_EQ (keys (*custom.find ("VST3Editor")), (std::vector<std::string>{"Path"}));
	EXPECT_EQ (custom.find ("VST3Editor")->find ("Path")->value, "myplugineditor.uidesc");
}

// Every view of every template, depth first, with its template and parent.
struct ViewRow
{
	std::string templateName;
	std::string className;
	const JsonNode* attributes;
};

// Depth-first in pre-order: a view is added before its children, and the children keep file order.
// The rows point into the fixture's tree, so they are valid only while the fixture lives.
void collect (const std::string& templateName, const std::string& className, const JsonNode& view,
              std::vector<ViewRow>& rows)
{
	// Template roots are passed in as CViewContainer because their key is the template's name.
	// Children are keyed by their class name.
	rows.push_back ({templateName, className, view.find ("attributes")});
	if (const JsonNode* children = view.find ("children"))
		for (const auto& [childClass, child] : children->members)
			collect (templateName, childClass, child, rows);
}

std::string attribute (const ViewRow& row, const char* name)
{
	const JsonNode* value = row.attributes->find (name);
	return value ? value->value : "<none>";
}

TEST_F (EditorDescription, ViewsSitWhereTheLayoutPutsThem)
{
	std::vector<ViewRow> rows;
	for (const auto& [name, view] : section ("templates").members)
		collect (name, "CViewContainer", view, rows);

	// template, class, label, origin, size, control tag
	const std::vector<std::vector<std::string>> expected = {
	    {"view", "CViewContainer", "<none>", "0, 0", "480, 390", "<none>"},
	    {"view", "CViewContainer", "Diagram", "5, 0", "470, 215", "<none>"},
	    {"view", "UIViewSwitchContainer", "mergeDisplay", "0, 85", "280, 110", "<none>"},
	    {"view", "UIViewSwitchContainer", "bgswitchview", "0, 0", "470, 215", "<none>"},
	    {"view", "CViewContainer", "gaincontainer", "36, 41", "90, 110", "<none>"},
	    {"view", "CTextLabel", "<none>", "10, 80", "70, 30", "Gain"},
	    {"view", "CKnob", "<none>", "10, 20", "70, 70", "Gain"},
	    {"view", "CTextLabel", "<none>", "10, 0", "70, 30", "<none>"},
	    {"view", "COptionMenu", "filtertype", "155, 5", "90, 25", "FilterType"},
	    {"view", "UIViewSwitchContainer", "filterswitchview", "155, 41", "90, 110", "<none>"},
	    {"view", "CTextLabel", "plugintitle", "300, 0", "180, 30", "<none>"},
	    {"view", "CControl", "qxlogo", "350, 50", "110, 80", "<none>"},
	    {"view", "CCheckBox", "mergebutton", "190, 160", "90, 20", "MergeAux"},
	    {"view", "CCheckBox", "bypassbutton", "330, 160", "60, 20", "Bypass"},
	    {"view", "CCheckBox", "syncbutton", "10, 200", "50, 30", "Sync"},
	    {"view", "CCheckBox", "overflowbutton", "80, 200", "100, 30", "View2"},
	    {"view", "Kelt Plot View", "<none>", "10, 230", "460, 150", "<none>"},
	    {"filter1", "CViewContainer", "l1", "0, 0", "90, 110", "<none>"},
	    {"filter1", "CTextLabel", "<none>", "10, 0", "70, 30", "<none>"},
	    {"filter1", "CKnob", "<none>", "10, 20", "70, 70", "Release"},
	    {"filter1", "CTextLabel", "<none>", "10, 80", "70, 30", "Release"},
	    {"filter2", "CViewContainer", "<none>", "0, 0", "90, 110", "<none>"},
	    {"filter2", "CTextLabel", "<none>", "10, 0", "70, 30", "<none>"},
	    {"filter2", "CKnob", "<none>", "10, 20", "70, 70", "LPF_Q"},
	    {"filter2", "CTextLabel", "<none>", "10, 80", "70, 30", "LPF_Q"},
	    {"mergeOn", "CViewContainer", "<none>", "0, 0", "280, 110", "<none>"},
	    {"mergeOff", "CViewContainer", "<none>", "0, 0", "280, 110", "<none>"},
	    {"bypassOff", "CViewContainer", "<none>", "0, 0", "470, 215", "<none>"},
	    {"bypassOn", "CViewContainer", "<none>", "0, 0", "470, 215", "<none>"},
	};
	// The row count and order follow collect's walk. Adding, removing or reordering a view shifts
	// every later index, including rows[16] and rows[0] below.
	ASSERT_EQ (rows.size (), expected.size ());
	for (size_t i = 0; i < rows.size (); ++i)
	{
		// Numbers the views from 1 in failure messages.
		SCOPED_TRACE ("view " + std::to_string (i + 1));
		const ViewRow& row = rows[i];
		EXPECT_EQ (
		    (std::vector<std::string>{row.templateName, row.className,
		                              attribute (row, "uidesc-label"), attribute (row, "origin"),
		                              attribute (row, "size"), attribute (row, "control-tag")}),
		    expected[i]);
		EXPECT_EQ (attribute (row, "class"), row.className);
		EXPECT_EQ (attribute (row, "mouse-enabled"), "true");
		EXPECT_EQ (attribute (row, "opacity"), "1");
		// Every view must name its own class in "class", be mouse-enabled at full opacity, and be
		// transparent only if it is a CControl.
		EXPECT_EQ (attribute (row, "transparent"), row.className == "CControl" ? "true" : "false");
	}
	// rows[16] is the Kelt Plot View. Its autosize value is compared exactly, trailing space
	// included, unlike the root's.
	EXPECT_EQ (attribute (rows[16], "autosize"), "left right top bottom "); // the scope
	EXPECT_EQ (attribute (rows[0], "autosize"), "left right top bottom");
	EXPECT_EQ (attribute (rows[0], "minSize"), "480, 390");
	EXPECT_EQ (attribute (rows[0], "maxSize"), "9999, 9999");
}

// Attributes that every view of a class carries with the same value.
TEST_F (EditorDescription, EveryViewOfAClassCarriesItsCommonAttributes)
{
	std::vector<ViewRow> rows;
	for (const auto& [name, view] : section ("templates").members)
		collect (name, "CViewContainer", view, rows);
	// A multimap lets one class list several attributes. equal_range walks all entries for a
	// class, and classes that are not listed get no checks here.
	const std::multimap<std::string, std::pair<const char*, const char*>> common = {
	    {"CViewContainer", {"background-color-draw-style", "filled and stroked"}},
	    {"CViewContainer", {"wants-focus", "false"}},
	    {"UIViewSwitchContainer", {"animation-style", "fade"}},
	    {"UIViewSwitchContainer", {"animation-time", "120"}},
	    {"UIViewSwitchContainer", {"animation-timing-function", "linear"}},
	    {"CTextLabel", {"font-color", "~ WhiteCColor"}},
	    {"CTextLabel", {"shadow-color", "~ RedCColor"}},
	    {"CTextLabel", {"round-rect-radius", "6"}},
	    {"CTextLabel", {"wants-focus", "false"}},
	    {"CKnob", {"angle-start", "135"}},
	    {"CKnob", {"angle-range", "270"}},
	    {"CKnob", {"corona-inset", "8"}},
	    {"CKnob", {"zoom-factor", "1.5"}},
	    {"CKnob", {"wants-focus", "true"}},
	    {"CCheckBox", {"font", "~ SystemFont"}},
	    {"CCheckBox", {"checkmark-color", "~ RedCColor"}},
	    {"CCheckBox", {"wants-focus", "true"}},
	    {"COptionMenu", {"text-inset", "7, 0"}},
	    {"COptionMenu", {"menu-check-style", "true"}},
	    {"CControl", {"default-value", "0.5"}},
	    {"CControl", {"wants-focus", "false"}},
	};
	for (const ViewRow& row : rows)
	{
		auto [first, last] = common.equal_range (row.className);
		for (auto it = first; it != last; ++it)
			EXPECT_EQ (attribute (row, it->second.first), it->second.second)
			    << row.templateName << " " << row.className << " " << it->second.first;
		// A text label without a control tag must still carry a default value of 0.5.
		if (row.className == "CTextLabel" && attribute (row, "control-tag") == "<none>")
		{
			EXPECT_EQ (attribute (row, "default-value"), "0.5");
		}
	}
}

TEST (EditorDescriptionInTheKit, EveryTemplateBuildsWithoutAWarning)
{
	// Points the kit's resource lookup at the resource folder, so that the description and its
	// bitmaps load by bare file name. The path is cleared again at the end.
	VSTGUI::Linux::setResourcePath (VORN_RESOURCE_DIR);
	auto description = VSTGUI::makeOwned<VSTGUI::UIDescription> (
	    VSTGUI::CResourceDescription ("myplugineditor.uidesc"));
	ASSERT_TRUE (description->parse ());
	for (const char* name :
	     {"view", "filter1", "filter2", "mergeOn", "mergeOff", "bypassOff", "bypassOn"})
	{
		SCOPED_TRACE (name);
		// Each template must build with no parent. forget releases the view the call returned.
		VSTGUI::CView* view = description->createView (name, nullptr);
		ASSERT_NE (view, nullptr);
		view->forget ();
	}
	// Warnings are checked only after every template has been built. The first warning is printed
	// if there are any.
	EXPECT_TRUE (description->getWarnings ().empty ())
	    << (description->getWarnings ().empty () ? "" : description->getWarnings ().front ());
	for (const char* bitmap : {"qxlogo", "bg", "bgoff", "merge"})
		EXPECT_NE (description->getBitmap (bitmap), nullptr) << bitmap;
	VSTGUI::Linux::setResourcePath ({});
}

} // namespace
