/*
 * Keeps one process-wide registry from view class names to IViewCreator objects, seeded with the
 * built-in creators on first use, and uses it to create views and apply their attributes. Each
 * view made here is tagged with its creator's name through a view attribute, so later calls can
 * find the creator from the view alone. Applying attributes, listing attribute names and finding
 * attribute types each walk from a creator through its base view names, with the number of steps
 * bounded by the registry size. The registry holds plain pointers, so a creator must stay alive
 * while it is registered.
 */
#include "uiviewfactory.h"

#include "../lib/cview.h"
#include "uiattributes.h"
#include "viewcreator/builtinviewcreators.h"
#include <map>
#include <string>

namespace VSTGUI
{

namespace
{
// The view attribute under which each view stores the pointer to its creator's name string.
constexpr CViewAttributeID kViewNameAttribute = 0x63766372; // 'cvcr'

using Registry = std::map<std::string, const IViewCreator*>;

// Made on first use, so that creators may register from any static initialiser.
Registry& registry ()
{
	// A function-local static, initialised once on the first call. Each built-in creator is keyed
	// by its own view name.
	static Registry creators = []
	{
		Registry r;
		for (auto creator : builtinViewCreators ())
			r[creator->getViewName ()] = creator;
		return r;
	}();
	return creators;
}

const IViewCreator* findCreator (IdStringPtr name)
{
	// Null and empty names find nothing, which ends the base-name walks.
	if (!name || !*name)
		return nullptr;
	auto& r = registry ();
	auto it = r.find (name);
	return it == r.end () ? nullptr : it->second;
}
} // namespace

void UIViewFactory::registerViewCreator (const IViewCreator& viewCreator)
{
	// A creator without a name is ignored; a creator with an already used name replaces the
	// earlier entry.
	if (auto name = viewCreator.getViewName ())
		registry ()[name] = &viewCreator;
}

void UIViewFactory::unregisterViewCreator (const IViewCreator& viewCreator)
{
	auto& r = registry ();
	// Removes only the first entry that points at this creator; an unregistered creator is a
	// no-op.
	for (auto it = r.begin (); it != r.end (); ++it)
	{
		if (it->second == &viewCreator)
		{
			r.erase (it);
			return;
		}
	}
}

const IViewCreator* UIViewFactory::getViewCreator (IdStringPtr className)
{
	return findCreator (className);
}

IdStringPtr UIViewFactory::getViewName (CView* view)
{
	if (!view)
		return nullptr;
	IdStringPtr name = nullptr;
	uint32_t size = 0;
	// Reads back the pointer stored by createView or applyCustomViewAttributeValues. Views never
	// tagged, or whose attribute has another size, give null.
	if (view->getAttribute (kViewNameAttribute, sizeof (name), &name, size) &&
	    size == sizeof (name))
		return name;
	return nullptr;
}

CView* UIViewFactory::createView (const UIAttributes& attributes,
                                  const IUIDescription* description) const
{
	auto className = attributes.getAttributeValue ("class");
	// A missing class means CViewContainer; an unknown class gives null.
	auto creator = findCreator (className ? className->c_str () : "CViewContainer");
	if (!creator)
		return nullptr;
	CView* view = creator->create (attributes, description);
	if (!view)
		return nullptr;
	IdStringPtr name = creator->getViewName ();
	view->setAttribute (kViewNameAttribute, sizeof (name), &name);
	applyChain (creator, view, attributes, description);
	return view;
}

bool UIViewFactory::applyAttributeValues (CView* view, const UIAttributes& attributes,
                                          const IUIDescription* desc) const
{
	// An untagged view finds no creator, so applyChain returns false.
	return applyChain (findCreator (getViewName (view)), view, attributes, desc);
}

bool UIViewFactory::applyCustomViewAttributeValues (CView* customView, IdStringPtr baseViewName,
                                                    const UIAttributes& attributes,
                                                    const IUIDescription* desc) const
{
	auto creator = findCreator (baseViewName);
	if (!creator || !customView)
		return false;
	IdStringPtr name = creator->getViewName ();
	// Tagging the view lets later applyAttributeValues and getAttributeNamesForView treat it as
	// the base class.
	customView->setAttribute (kViewNameAttribute, sizeof (name), &name);
	return applyChain (creator, customView, attributes, desc);
}

bool UIViewFactory::applyChain (const IViewCreator* creator, CView* view,
                                const UIAttributes& attributes, const IUIDescription* desc) const
{
	if (!creator || !view)
		return false;
	// A chain longer than the registry would be a cycle of base names.
	size_t steps = registry ().size ();
	// Walks from the most derived creator toward its bases, for example from a knob's creator to
	// its control base and then to the view base, until a base name is missing or unknown. A
	// creator whose apply returns false ends the walk, but the result is still true; false comes
	// only from a null creator or view.
	while (creator && steps-- > 0)
	{
		if (!creator->apply (view, attributes, desc))
			break;
		creator = findCreator (creator->getBaseViewName ());
	}
	return true;
}

bool UIViewFactory::getAttributeNamesForView (CView* view,
                                              IViewCreator::StringList& attributeNames) const
{
	auto creator = findCreator (getViewName (view));
	if (!creator)
		return false;
	size_t steps = registry ().size ();
	// Names are appended, most derived first, to the caller's list without clearing it.
	while (creator && steps-- > 0)
	{
		creator->getAttributeNames (attributeNames);
		creator = findCreator (creator->getBaseViewName ());
	}
	return true;
}

IViewCreator::AttrType UIViewFactory::getAttributeType (CView* view,
                                                        const std::string& attributeName) const
{
	auto creator = findCreator (getViewName (view));
	size_t steps = registry ().size ();
	while (creator && steps-- > 0)
	{
		// The first creator in the chain that knows the name decides its type.
		auto type = creator->getAttributeType (attributeName);
		if (type != IViewCreator::kUnknownType)
			return type;
		creator = findCreator (creator->getBaseViewName ());
	}
	return IViewCreator::kUnknownType;
}

} // namespace VSTGUI
