// Creates views from their description attributes.
#pragma once

#include "../lib/vstguifwd.h"

namespace VSTGUI
{

// UIDescription calls createView for each view it builds and applyAttributeValues when a child
// reuses a template with extra attributes.
class IViewFactory
{
public:
	virtual ~IViewFactory () noexcept = default;
	virtual CView* createView (const UIAttributes& attributes,
	                           const IUIDescription* description) const = 0;
	virtual bool applyAttributeValues (CView* view, const UIAttributes& attributes,
	                                   const IUIDescription* desc) const = 0;
	// Used for views a controller made: baseViewName selects which class's attribute handling is
	// applied to them.
	virtual bool applyCustomViewAttributeValues (CView* customView, IdStringPtr baseViewName,
	                                             const UIAttributes& attributes,
	                                             const IUIDescription* desc) const = 0;
};

} // namespace VSTGUI
