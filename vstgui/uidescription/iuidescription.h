// What views and creators may ask of a UI description.
#pragma once

#include "../lib/ccolor.h"
#include "../lib/vstguifwd.h"
#include <string>

namespace VSTGUI
{

class IUIDescription
{
public:
	virtual ~IUIDescription () noexcept = default;

	// VST3Editor calls this with itself as the controller, so its createView and verifyView hooks
	// run during the build.
	virtual CView* createView (UTF8StringPtr name, IController* controller) const = 0;
	virtual CBitmap* getBitmap (UTF8StringPtr name) const = 0;
	virtual CFontRef getFont (UTF8StringPtr name) const = 0;
	virtual bool getColor (UTF8StringPtr name, CColor& color) const = 0;
	// The tag of a control-tag name; -1 when unknown.
	virtual int32_t getTagForName (UTF8StringPtr name) const = 0;
	virtual IControlListener* getControlListener (UTF8StringPtr name) const = 0;
	virtual IController* getController () const = 0;
	virtual const IViewFactory* getViewFactory () const = 0;

	// These four lookups work in reverse, from a value to its name in the description.
	virtual UTF8StringPtr lookupColorName (const CColor& color) const = 0;
	virtual UTF8StringPtr lookupFontName (const CFontRef font) const = 0;
	virtual UTF8StringPtr lookupBitmapName (const CBitmap* bitmap) const = 0;
	virtual UTF8StringPtr lookupControlTagName (const int32_t tag) const = 0;

	// Each overload reads the same named variable, as a number or as a string.
	virtual bool getVariable (UTF8StringPtr name, double& value) const = 0;
	virtual bool getVariable (UTF8StringPtr name, std::string& value) const = 0;

	// VST3Editor::createView reads this attribute to pick the custom view its delegate should
	// create.
	static IdStringPtr kCustomViewName;
};

} // namespace VSTGUI
