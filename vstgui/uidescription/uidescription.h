// A UI description read from VSTGUI's JSON format: resources, control tags and view templates.
#pragma once

#include "../lib/cresourcedescription.h"
#include "iuidescription.h"
#include "uiattributes.h"
#include "uiviewfactory.h"
#include "xmlparser.h"
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI
{

namespace Detail
{
struct JsonNode;
}

// Resource lookups scan their tables in order and return the first match, so they are meaningful
// only after a successful parse.
class UIDescription : public NonAtomicReferenceCounted, public IUIDescription
{
public:
	// A file name under the module's resources, or an absolute path.
	UIDescription (const CResourceDescription& uidescFile, IViewFactory* viewFactory = nullptr);
	// The provider takes precedence over any file path. It is rewound and read from its start on
	// each parse, and it is held only as a plain pointer.
	UIDescription (Xml::IContentProvider* contentProvider, IViewFactory* viewFactory = nullptr);
	~UIDescription () noexcept override;

	// Reads the description; false (with getParseError) when it is missing or malformed.
	virtual bool parse ();
	// Empty after a successful parse.
	const std::string& getParseError () const { return parseError; }

	// Builds a template's views; null for an unknown template.
	CView* createView (UTF8StringPtr name, IController* controller) const override;
	CBitmap* getBitmap (UTF8StringPtr name) const override;
	CFontRef getFont (UTF8StringPtr name) const override;
	bool getColor (UTF8StringPtr name, CColor& color) const override;
	int32_t getTagForName (UTF8StringPtr name) const override;
	IControlListener* getControlListener (UTF8StringPtr name) const override;
	// During createView, this returns the controller that was passed to it.
	IController* getController () const override { return controller; }
	const IViewFactory* getViewFactory () const override { return viewFactory; }

	// Returned names point into the tables and stay valid until the next parse.
	UTF8StringPtr lookupColorName (const CColor& color) const override;
	UTF8StringPtr lookupFontName (const CFontRef font) const override;
	UTF8StringPtr lookupBitmapName (const CBitmap* bitmap) const override;
	UTF8StringPtr lookupControlTagName (const int32_t tag) const override;

	bool getVariable (UTF8StringPtr name, double& value) const override;
	bool getVariable (UTF8StringPtr name, std::string& value) const override;

	// Held as a plain pointer; it is the default for createView, getTagForName and
	// getControlListener.
	void setController (IController* controller);
	// The attributes of a template's root view (size, minSize, maxSize, …); null if unknown.
	const UIAttributes* getViewAttributes (UTF8StringPtr name) const;
	// A "custom" attribute set by name; null if absent.
	const UIAttributes* getCustomAttributes (UTF8StringPtr name) const;
	// Each collector appends pointers without clearing the list; the pointers stay valid until the
	// next parse.
	void collectTemplateViewNames (std::list<const std::string*>& names) const;
	void collectControlTagNames (std::list<const std::string*>& names) const;
	void collectBitmapNames (std::list<const std::string*>& names) const;

	// What building views skipped: unknown classes, attributes, resources and tag names.
	const std::vector<std::string>& getWarnings () const { return warnings; }
	// const because warnings is mutable; parse does not clear warnings, so call this to reset
	// them.
	void clearWarnings () const { warnings.clear (); }

private:
	// One view element: its attributes and its child elements in document order.
	struct ViewNode
	{
		UIAttributes attributes;
		std::vector<ViewNode> children;
	};
	struct Template
	{
		std::string name;
		ViewNode root;
	};
	// The bitmap is loaded lazily by the const getBitmap; tried ensures at most one load attempt
	// per parse.
	struct BitmapEntry
	{
		std::string path;
		mutable SharedPointer<CBitmap> bitmap;
		mutable bool tried{false};
	};
	struct FontEntry
	{
		SharedPointer<CFontDesc> font;
	};

	bool readContent (std::string& text);
	bool interpret (const Detail::JsonNode& description);
	void readBitmaps (const Detail::JsonNode& node);
	void readFonts (const Detail::JsonNode& node);
	void readColors (const Detail::JsonNode& node);
	void readControlTags (const Detail::JsonNode& node);
	void readCustom (const Detail::JsonNode& node);
	void readVariables (const Detail::JsonNode& node);
	void readTemplates (const Detail::JsonNode& node);
	bool readViewNode (const Detail::JsonNode& node, ViewNode& out, const std::string& where);
	void addBuiltinResources ();

	const Template* findTemplate (const std::string& name) const;
	CView* buildView (const ViewNode& node, IController* controller, size_t depth) const;
	CView* createViewFromAttributes (const UIAttributes& attributes, IController* controller) const;
	UIAttributes substituteVariables (const UIAttributes& attributes) const;
	void checkAttributes (CView* view, const UIAttributes& attributes) const;
	void warn (const std::string& message) const;

	std::string filePath;
	Xml::IContentProvider* contentProvider{nullptr};
	// Points either to the caller's factory or to ownedViewFactory; it is never null after
	// construction.
	IViewFactory* viewFactory;
	SharedPointer<UIViewFactory> ownedViewFactory;
	// mutable so the const createView can swap it temporarily.
	mutable IController* controller{nullptr};

	// Vectors keep document order for first-match lookups, with built-ins appended at the end.
	std::vector<std::pair<std::string, BitmapEntry>> bitmaps;
	std::vector<std::pair<std::string, FontEntry>> fonts;
	std::vector<std::pair<std::string, CColor>> colors;
	std::vector<std::pair<std::string, int32_t>> controlTags;
	std::map<std::string, UIAttributes> customAttributes;
	std::map<std::string, std::string> variables;
	std::vector<Template> templates;

	std::string parseError;
	mutable std::vector<std::string> warnings;
};

} // namespace VSTGUI
