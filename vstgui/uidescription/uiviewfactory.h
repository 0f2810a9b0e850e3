// The registry of view creators, keyed by class name, and view creation along creator chains.
#pragma once

#include "../lib/vstguibase.h"
#include "iviewcreator.h"
#include "iviewfactory.h"

namespace VSTGUI
{

class UIViewFactory : public NonAtomicReferenceCounted, public IViewFactory
{
public:
	UIViewFactory () = default;

	// Looks up the creator by the "class" attribute (CViewContainer when absent), creates the
	// view and applies the attributes along the creator chain. Null for an unknown class.
	CView* createView (const UIAttributes& attributes,
	                   const IUIDescription* description) const override;
	bool applyAttributeValues (CView* view, const UIAttributes& attributes,
	                           const IUIDescription* desc) const override;
	bool applyCustomViewAttributeValues (CView* customView, IdStringPtr baseViewName,
	                                     const UIAttributes& attributes,
	                                     const IUIDescription* desc) const override;

	// Attribute names known along the chain of the view's creator.
	bool getAttributeNamesForView (CView* view, IViewCreator::StringList& attributeNames) const;
	IViewCreator::AttrType getAttributeType (CView* view, const std::string& attributeName) const;

	// The registry keeps the pointer: the creator must outlive its registration.
	static void registerViewCreator (const IViewCreator& viewCreator);
	static void unregisterViewCreator (const IViewCreator& viewCreator);
	// The class name of the creator that made the view, or null.
	static IdStringPtr getViewName (CView* view);
	static const IViewCreator* getViewCreator (IdStringPtr className);

private:
	bool applyChain (const IViewCreator* creator, CView* view, const UIAttributes& attributes,
	                 const IUIDescription* desc) const;
};

} // namespace VSTGUI
