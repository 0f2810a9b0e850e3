/*
 * Loads a JSON UI description from a file path or a content provider, fills tables of bitmaps,
 * fonts, colours, control tags, custom attribute sets, variables and view templates, and builds
 * view trees from templates on demand. parse clears every table, reads the text, parses it into a
 * JSON tree, interprets the "vstgui-ui-description" object, and then appends built-in colours and
 * fonts. createView walks a template's ViewNode tree through buildView. For each node, buildView
 * substitutes variables, expands template references, and lets the controller try to create the
 * view before the view factory does. Problems that do not stop reading or building are collected
 * as warnings instead of failing.
 */
#include "uidescription.h"

#include "../lib/cbitmap.h"
#include "../lib/cfont.h"
#include "../lib/cviewcontainer.h"
#include "../lib/platform/platformfactory.h"
#include "detail/jsontree.h"
#include "icontroller.h"
#include <fstream>
#include <set>
#include <sstream>

namespace VSTGUI
{

using Detail::JsonNode;

namespace
{
// buildView returns null when depth exceeds this value. The root is depth 0, so 65 levels fit, and
// template references that loop end here.
constexpr size_t kMaxViewDepth = 64;
// 64 MiB; readContent fails with "description too large" beyond it.
constexpr size_t kMaxDescriptionSize = 64 * 1024 * 1024;

// Attributes that the description itself reads, not a creator.
const std::set<std::string>& structuralAttributes ()
{
	// checkAttributes never warns about these names, even when a view's creator chain does not
	// list them.
	static const std::set<std::string> names{"class", "template", "minSize", "maxSize"};
	return names;
}

// Empty or absolute names are returned as they are, and a null name becomes "". Otherwise the
// platform resource path is prefixed: "editor.uidesc" becomes that path + "/editor.uidesc".
std::string resolvePath (UTF8StringPtr name)
{
	std::string n (name ? name : "");
	if (n.empty () || n[0] == '/')
		return n;
	return getPlatformResourcePath () + "/" + n;
}
} // namespace

UIDescription::UIDescription (const CResourceDescription& uidescFile, IViewFactory* factory)
    : viewFactory (factory)
{
	// Only a string-type resource sets a path. Otherwise filePath stays empty and readContent
	// fails with "cannot open".
	if (uidescFile.type == CResourceDescription::kStringType)
		filePath = resolvePath (uidescFile.u.name);
	// Without a caller's factory, a UIViewFactory is created and kept alive by ownedViewFactory. A
	// caller's factory is held only as a plain pointer, so it must outlive this object.
	if (!viewFactory)
	{
		ownedViewFactory = makeOwned<UIViewFactory> ();
		viewFactory = ownedViewFactory;
	}
}

UIDescription::UIDescription (Xml::IContentProvider* provider, IViewFactory* factory)
    : contentProvider (provider), viewFactory (factory)
{
	if (!viewFactory)
	{
		ownedViewFactory = makeOwned<UIViewFactory> ();
		viewFactory = ownedViewFactory;
	}
}

UIDescription::~UIDescription () noexcept = default;

void UIDescription::warn (const std::string& message) const
{
	// There is no de-duplication: the same problem reported on each call adds one entry each time.
	warnings.push_back (message);
}

bool UIDescription::readContent (std::string& text)
{
	if (contentProvider)
	{
		// Rewinding lets parse be called again on the same provider.
		contentProvider->rewind ();
		int8_t buffer[4096];
		// Reads 4 KiB chunks until readRawData returns 0. The size check runs after each chunk, so
		// reading stops within one chunk of the limit.
		while (uint32_t count = contentProvider->readRawData (buffer, sizeof (buffer)))
		{
			text.append (reinterpret_cast<const char*> (buffer), count);
			if (text.size () > kMaxDescriptionSize)
			{
				parseError = "description too large";
				return false;
			}
		}
		return true;
	}
	std::ifstream file (filePath, std::ios::binary);
	// The empty-path check covers descriptions made from a non-string resource.
	if (filePath.empty () || !file)
	{
		parseError = "cannot open \"" + filePath + "\"";
		return false;
	}
	std::ostringstream content;
	content << file.rdbuf ();
	text = content.str ();
	if (text.size () > kMaxDescriptionSize)
	{
		parseError = "description too large";
		return false;
	}
	return true;
}

bool UIDescription::parse ()
{
	// Every table is cleared first, so a second parse replaces content instead of adding to it.
	// Warnings are not cleared here. If reading or JSON parsing fails, the tables stay empty and
	// no built-in resources are added.
	parseError.clear ();
	bitmaps.clear ();
	fonts.clear ();
	colors.clear ();
	controlTags.clear ();
	customAttributes.clear ();
	variables.clear ();
	templates.clear ();

	std::string text;
	if (!readContent (text))
		return false;
	JsonNode root;
	if (!Detail::parseJsonTree (text, root, parseError))
		return false;
	auto description = root.find ("vstgui-ui-description");
	if (!description || !description->isObject ())
	{
		parseError = "no \"vstgui-ui-description\" object";
		return false;
	}
	if (!interpret (*description))
		return false;
	// Added after interpretation, so in each first-match lookup the description's own entries come
	// before the "~ " built-ins.
	addBuiltinResources ();
	return true;
}

bool UIDescription::interpret (const JsonNode& description)
{
	// Sections are handled in document order. "version" is ignored, and unknown object-valued keys
	// are skipped without a warning.
	for (const auto& member : description.members)
	{
		const auto& key = member.first;
		const auto& node = member.second;
		if (key == "version")
			continue;
		if (!node.isObject ())
		{
			// Only "gradients" may be anything but an object here, and we do not use them.
			if (key != "gradients")
				warn ("\"" + key + "\" is not an object");
			continue;
		}
		if (key == "bitmaps")
			readBitmaps (node);
		else if (key == "fonts")
			readFonts (node);
		else if (key == "colors")
			readColors (node);
		else if (key == "control-tags")
			readControlTags (node);
		else if (key == "custom")
			readCustom (node);
		else if (key == "variables")
			readVariables (node);
		else if (key == "templates")
			readTemplates (node);
	}
	return true;
}

void UIDescription::readBitmaps (const JsonNode& node)
{
	for (const auto& member : node.members)
	{
		// Only the path is stored here; getBitmap loads the image the first time the name is
		// requested.
		auto path = member.second.find ("path");
		if (!member.second.isObject () || !path || !path->isString ())
		{
			warn ("bitmap \"" + member.first + "\" has no path");
			continue;
		}
		BitmapEntry entry;
		entry.path = path->value;
		bitmaps.emplace_back (member.first, std::move (entry));
	}
}

void UIDescription::readFonts (const JsonNode& node)
{
	for (const auto& member : node.members)
	{
		if (!member.second.isObject ())
			continue;
		UIAttributes a;
		// Only string-valued fields are copied, so bold must be the string "true", not a JSON
		// boolean.
		for (const auto& field : member.second.members)
		{
			if (field.second.isString ())
				a.setAttribute (field.first, field.second.value);
		}
		auto name = a.getAttributeValue ("font-name");
		// Defaults survive when fields are missing or invalid, because the getters leave their
		// output unchanged on failure. Example: {"font-name": "Helvetica", "size": "14", "bold":
		// "true"} gives Helvetica, size 14, bold. Without font-name, the name is "Arial".
		double size = 12.;
		a.getDoubleAttribute ("size", size);
		int32_t style = 0;
		bool b;
		if (a.getBooleanAttribute ("bold", b) && b)
			style |= kBoldFace;
		if (a.getBooleanAttribute ("italic", b) && b)
			style |= kItalicFace;
		if (a.getBooleanAttribute ("underline", b) && b)
			style |= kUnderlineFace;
		if (a.getBooleanAttribute ("strike-through", b) && b)
			style |= kStrikethroughFace;
		FontEntry entry;
		entry.font = makeOwned<CFontDesc> (name ? *name : std::string ("Arial"), size, style);
		fonts.emplace_back (member.first, std::move (entry));
	}
}

void UIDescription::readColors (const JsonNode& node)
{
	for (const auto& member : node.members)
	{
		CColor color;
		// The value must be a string that CColor::fromString accepts; any other value is dropped
		// with a warning.
		if (!member.second.isString () || !color.fromString (member.second.value.c_str ()))
		{
			warn ("colour \"" + member.first + "\" is not #RRGGBB or #RRGGBBAA");
			continue;
		}
		colors.emplace_back (member.first, color);
	}
}

void UIDescription::readControlTags (const JsonNode& node)
{
	for (const auto& member : node.members)
	{
		int32_t tag;
		// Tags must be strings of decimal integers, such as "1001"; JSON numbers are rejected by
		// isString.
		if (!member.second.isString () || !UIAttributes::stringToInteger (member.second.value, tag))
		{
			warn ("control tag \"" + member.first + "\" is not an integer");
			continue;
		}
		controlTags.emplace_back (member.first, tag);
	}
}

void UIDescription::readCustom (const JsonNode& node)
{
	for (const auto& member : node.members)
	{
		if (!member.second.isObject ())
			continue;
		// operator[] creates the set or reuses an existing one, so fields merge and a repeated
		// field name replaces the earlier value.
		auto& attributes = customAttributes[member.first];
		for (const auto& field : member.second.members)
		{
			if (field.second.isString ())
				attributes.setAttribute (field.first, field.second.value);
		}
	}
}

void UIDescription::readVariables (const JsonNode& node)
{
	for (const auto& member : node.members)
	{
		// A later variable with the same name overwrites an earlier one; non-string values are
		// dropped without a warning.
		if (member.second.isString ())
			variables[member.first] = member.second.value;
	}
}

void UIDescription::readTemplates (const JsonNode& node)
{
	for (const auto& member : node.members)
	{
		Template t;
		t.name = member.first;
		// A template whose value is not an object is dropped; readViewNode has already warned.
		if (readViewNode (member.second, t.root, "template \"" + member.first + "\""))
			templates.push_back (std::move (t));
	}
}

// Fails only when node is not an object. Non-string attributes and malformed children are warned
// about and skipped. where builds a readable path for messages, such as template "main" / "knob".
bool UIDescription::readViewNode (const JsonNode& node, ViewNode& out, const std::string& where)
{
	if (!node.isObject ())
	{
		warn (where + " is not an object");
		return false;
	}
	if (auto attributes = node.find ("attributes"))
	{
		for (const auto& field : attributes->members)
		{
			if (field.second.isString ())
				out.attributes.setAttribute (field.first, field.second.value);
			else
				warn (where + ": attribute \"" + field.first + "\" is not a string");
		}
	}
	if (auto children = node.find ("children"))
	{
		// Child member names are used only in warning paths; children are kept in document order.
		for (const auto& child : children->members)
		{
			ViewNode childNode;
			if (readViewNode (child.second, childNode, where + " / \"" + child.first + "\""))
				out.children.push_back (std::move (childNode));
		}
	}
	return true;
}

void UIDescription::addBuiltinResources ()
{
	// The "~ " prefix sets these names apart from names in the description.
	static const std::pair<const char*, CColor> builtinColors[] = {
	    {"~ BlackCColor", kBlackCColor},     {"~ WhiteCColor", kWhiteCColor},
	    {"~ GreyCColor", kGreyCColor},       {"~ RedCColor", kRedCColor},
	    {"~ GreenCColor", kGreenCColor},     {"~ BlueCColor", kBlueCColor},
	    {"~ YellowCColor", kYellowCColor},   {"~ CyanCColor", kCyanCColor},
	    {"~ MagentaCColor", kMagentaCColor}, {"~ TransparentCColor", kTransparentCColor}};
	for (const auto& builtin : builtinColors)
		colors.emplace_back (builtin.first, builtin.second);

	static const std::pair<const char*, CFontRef> builtinFonts[] = {
	    {"~ SystemFont", kSystemFont},
	    {"~ NormalFontVeryBig", kNormalFontVeryBig},
	    {"~ NormalFontBig", kNormalFontBig},
	    {"~ NormalFont", kNormalFont},
	    {"~ NormalFontSmall", kNormalFontSmall},
	    {"~ NormalFontSmaller", kNormalFontSmaller},
	    {"~ NormalFontVerySmall", kNormalFontVerySmall},
	    {"~ SymbolFont", kSymbolFont}};
	for (const auto& builtin : builtinFonts)
	{
		FontEntry entry;
		entry.font = builtin.second;
		fonts.emplace_back (builtin.first, std::move (entry));
	}
}

CBitmap* UIDescription::getBitmap (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	// Linear search for the first entry with this name.
	for (const auto& entry : bitmaps)
	{
		if (entry.first != name)
			continue;
		// The tried and bitmap members are mutable, so this const method can cache. A load is
		// attempted once per parse: after a failure, later calls return null without retrying and
		// without warning again.
		if (!entry.second.tried)
		{
			entry.second.tried = true;
			auto bitmap = makeOwned<CBitmap> (CResourceDescription (entry.second.path.c_str ()));
			if (bitmap->isLoaded ())
				entry.second.bitmap = bitmap;
			else
				warn ("bitmap \"" + std::string (name) + "\": cannot load \"" + entry.second.path +
				      "\"");
		}
		return entry.second.bitmap;
	}
	warn ("unknown bitmap \"" + std::string (name) + "\"");
	return nullptr;
}

CFontRef UIDescription::getFont (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	for (const auto& entry : fonts)
	{
		if (entry.first == name)
			return entry.second.font;
	}
	warn ("unknown font \"" + std::string (name) + "\"");
	return nullptr;
}

bool UIDescription::getColor (UTF8StringPtr name, CColor& color) const
{
	// A null or empty name means transparent and counts as success.
	std::string n (name ? name : "");
	if (n.empty ())
	{
		color = kTransparentCColor;
		return true;
	}
	for (const auto& entry : colors)
	{
		if (entry.first == n)
		{
			color = entry.second;
			return true;
		}
	}
	// Names from the table win. Only then is a literal such as "#FF0000" parsed, so a colour named
	// "#FF0000" in the table would take precedence.
	if (n[0] == '#' && color.fromString (n.c_str ()))
		return true;
	warn ("unknown colour \"" + n + "\"");
	return false;
}

int32_t UIDescription::getTagForName (UTF8StringPtr name) const
{
	// -1 is the result when no tag matches the name or the name is null.
	int32_t tag = -1;
	if (name)
	{
		for (const auto& entry : controlTags)
		{
			if (entry.first == name)
			{
				tag = entry.second;
				break;
			}
		}
	}
	if (controller)
		tag = controller->getTagForName (name, tag);
	return tag;
}

IControlListener* UIDescription::getControlListener (UTF8StringPtr name) const
{
	return controller ? controller->getControlListener (name) : nullptr;
}

UTF8StringPtr UIDescription::lookupColorName (const CColor& color) const
{
	// The first equal colour wins. Because built-ins come last, the description's own name is
	// preferred over a "~ " name. The returned pointer stays valid until the next parse.
	for (const auto& entry : colors)
	{
		if (entry.second == color)
			return entry.first.c_str ();
	}
	return nullptr;
}

UTF8StringPtr UIDescription::lookupFontName (const CFontRef font) const
{
	if (!font)
		return nullptr;
	// An identity pass comes first, so the exact font object finds its own name before the
	// equality pass below can match an earlier, equal font.
	for (const auto& entry : fonts)
	{
		if (entry.second.font.get () == font)
			return entry.first.c_str ();
	}
	for (const auto& entry : fonts)
	{
		if (*entry.second.font == *font)
			return entry.first.c_str ();
	}
	return nullptr;
}

UTF8StringPtr UIDescription::lookupBitmapName (const CBitmap* bitmap) const
{
	for (const auto& entry : bitmaps)
	{
		// Only bitmaps already loaded by getBitmap can match; a null bitmap never matches.
		if (bitmap && entry.second.bitmap.get () == bitmap)
			return entry.first.c_str ();
	}
	return nullptr;
}

UTF8StringPtr UIDescription::lookupControlTagName (const int32_t tag) const
{
	for (const auto& entry : controlTags)
	{
		if (entry.second == tag)
			return entry.first.c_str ();
	}
	return nullptr;
}

bool UIDescription::getVariable (UTF8StringPtr name, double& value) const
{
	std::string str;
	// The string variable is parsed strictly: "12.5" gives 12.5, and "12.5px" fails.
	return getVariable (name, str) && UIAttributes::stringToDouble (str, value);
}

bool UIDescription::getVariable (UTF8StringPtr name, std::string& value) const
{
	auto it = variables.find (name ? name : "");
	if (it == variables.end ())
		return false;
	value = it->second;
	return true;
}

void UIDescription::setController (IController* newController)
{
	controller = newController;
}

const UIDescription::Template* UIDescription::findTemplate (const std::string& name) const
{
	for (const auto& t : templates)
	{
		if (t.name == name)
			return &t;
	}
	return nullptr;
}

const UIAttributes* UIDescription::getViewAttributes (UTF8StringPtr name) const
{
	auto t = findTemplate (name ? name : "");
	return t ? &t->root.attributes : nullptr;
}

const UIAttributes* UIDescription::getCustomAttributes (UTF8StringPtr name) const
{
	auto it = customAttributes.find (name ? name : "");
	return it == customAttributes.end () ? nullptr : &it->second;
}

void UIDescription::collectTemplateViewNames (std::list<const std::string*>& names) const
{
	// Pointers into the template list, appended without clearing names. They stay valid until the
	// next parse.
	for (const auto& t : templates)
		names.push_back (&t.name);
}

void UIDescription::collectControlTagNames (std::list<const std::string*>& names) const
{
	for (const auto& entry : controlTags)
		names.push_back (&entry.first);
}

void UIDescription::collectBitmapNames (std::list<const std::string*>& names) const
{
	for (const auto& entry : bitmaps)
		names.push_back (&entry.first);
}

CView* UIDescription::createView (UTF8StringPtr name, IController* viewController) const
{
	auto t = findTemplate (name ? name : "");
	if (!t)
	{
		warn ("unknown template \"" + std::string (name ? name : "") + "\"");
		return nullptr;
	}
	// The controller is swapped in for the duration of the build, so getTagForName and
	// getControlListener called by creators reach viewController. A null viewController keeps the
	// current one. The previous controller is restored afterwards.
	IController* previous = controller;
	controller = viewController ? viewController : previous;
	CView* view = buildView (t->root, controller, 0);
	controller = previous;
	return view;
}

UIAttributes UIDescription::substituteVariables (const UIAttributes& attributes) const
{
	// Only whole values are replaced: with variable "knob-size" = "32, 32", an attribute value
	// "knob-size" becomes "32, 32", but "knob-size2" stays unchanged.
	if (variables.empty ())
		return attributes;
	UIAttributes result;
	for (const auto& entry : attributes)
	{
		auto it = variables.find (entry.second);
		result.setAttribute (entry.first, it == variables.end () ? entry.second : it->second);
	}
	return result;
}

CView* UIDescription::createViewFromAttributes (const UIAttributes& attributes,
                                                IController* viewController) const
{
	if (viewController)
	{
		// Controller-made views skip checkAttributes. They still get the attributes handled by the
		// creator for their "class", or "CView" when class is absent.
		if (auto view = viewController->createView (attributes, this))
		{
			auto className = attributes.getAttributeValue ("class");
			viewFactory->applyCustomViewAttributeValues (
			    view, className ? className->c_str () : "CView", attributes, this);
			return view;
		}
	}
	if (auto view = viewFactory->createView (attributes, this))
	{
		checkAttributes (view, attributes);
		return view;
	}
	// Fallback: an unknown class becomes a CViewContainer with the same other attributes, so its
	// children can still be built. If even that fails, null is returned.
	auto className = attributes.getAttributeValue ("class");
	warn ("unknown view class \"" + (className ? *className : std::string ()) +
	      "\": made an empty container");
	UIAttributes containerAttributes (attributes);
	containerAttributes.setAttribute ("class", "CViewContainer");
	return viewFactory->createView (containerAttributes, this);
}

void UIDescription::checkAttributes (CView* view, const UIAttributes& attributes) const
{
	// Only a UIViewFactory can list attribute names; with another factory, or a view it did not
	// tag, nothing is checked.
	auto factory = dynamic_cast<const UIViewFactory*> (viewFactory);
	IViewCreator::StringList known;
	if (!factory || !factory->getAttributeNamesForView (view, known))
		return;
	for (const auto& entry : attributes)
	{
		// Structural names are read by the description itself, so they are never reported.
		if (structuralAttributes ().count (entry.first))
			continue;
		bool found = false;
		for (const auto& name : known)
		{
			if (name == entry.first)
			{
				found = true;
				break;
			}
		}
		if (!found)
			warn ("attribute \"" + entry.first + "\" is not known to \"" +
			      std::string (UIViewFactory::getViewName (view)) + "\": skipped");
	}
}

CView* UIDescription::buildView (const ViewNode& node, IController* viewController,
                                 size_t depth) const
{
	if (depth > kMaxViewDepth)
	{
		warn ("views nested too deep");
		return nullptr;
	}
	// Variables are substituted first, so the template attribute itself may come from a variable.
	UIAttributes attributes = substituteVariables (node.attributes);
	CView* view = nullptr;
	auto templateName = attributes.getAttributeValue ("template");
	// At depth 0 the template attribute is ignored and the node is built normally.
	if (depth > 0 && templateName)
	{
		// A child that names a template is that template, with its own attributes on top.
		auto t = findTemplate (*templateName);
		if (!t)
		{
			warn ("unknown template \"" + *templateName + "\"");
			return nullptr;
		}
		// Stops a template root that names its own template; longer reference cycles end at
		// kMaxViewDepth.
		if (t == nullptr || &t->root == &node)
			return nullptr;
		// The template is built first, then the referring node's attributes are applied on top.
		// The node's own children are added by the loop below, after the template's children.
		view = buildView (t->root, viewController, depth + 1);
		if (view)
			viewFactory->applyAttributeValues (view, attributes, this);
	}
	else
		view = createViewFromAttributes (attributes, viewController);
	if (!view)
		return nullptr;

	// Children of a view that is not a container are ignored. A child that fails to build is
	// skipped without failing its parent.
	if (auto container = view->asViewContainer ())
	{
		for (const auto& child : node.children)
		{
			if (auto childView = buildView (child, viewController, depth + 1))
				container->addView (childView);
		}
	}
	if (viewController)
		view = viewController->verifyView (view, attributes, this);
	return view;
}

} // namespace VSTGUI
