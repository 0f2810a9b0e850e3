// A creator makes the views of one class and applies that class's attributes.
#pragma once

#include "../lib/vstguifwd.h"
#include <list>
#include <string>

namespace VSTGUI
{

class IViewCreator
{
public:
	using string = std::string;
	using StringList = std::list<string>;
	using ConstStringPtrList = std::list<const string*>;

	virtual ~IViewCreator () noexcept = default;

	// This is the kind of value an attribute holds, as returned by getAttributeType.
	enum AttrType
	{
		kUnknownType,
		kBooleanType,
		kIntegerType,
		kFloatType,
		kStringType,
		kColorType,
		kFontType,
		kBitmapType,
		kPointType,
		kRectType,
		kTagType,
		kListType,
		kGradientType
	};

	virtual IdStringPtr getViewName () const = 0;
	virtual IdStringPtr getBaseViewName () const = 0;
	virtual CView* create (const UIAttributes& attributes,
	                       const IUIDescription* description) const = 0;
	virtual bool apply (CView* view, const UIAttributes& attributes,
	                    const IUIDescription* description) const = 0;
	virtual bool getAttributeNames (StringList& attributeNames) const = 0;
	virtual AttrType getAttributeType (const string& attributeName) const = 0;
	// Writes the view's current value of the attribute as a string; false means the creator does
	// not handle that attribute.
	virtual bool getAttributeValue (CView* view, const string& attributeName, string& stringValue,
	                                const IUIDescription* desc) const = 0;
	virtual bool getPossibleListValues (const string& attributeName,
	                                    ConstStringPtrList& values) const = 0;
	// Reports a numeric range for the attribute; false when the creator has none.
	virtual bool getAttributeValueRange (const string& attributeName, double& minValue,
	                                     double& maxValue) const = 0;
	virtual UTF8StringPtr getDisplayName () const = 0;
};

// A base whose defaults change nothing: apply succeeds without doing anything, no attribute names
// are listed, every type is unknown and every lookup fails. A subclass still has to supply
// getViewName, getBaseViewName and create.
class ViewCreatorAdapter : public IViewCreator
{
public:
	bool apply (CView* /*view*/, const UIAttributes& /*attributes*/,
	            const IUIDescription* /*description*/) const override
	{
		return true;
	}
	// Returns true while adding no names, so an empty list still counts as success.
	bool getAttributeNames (StringList& /*attributeNames*/) const override { return true; }
	AttrType getAttributeType (const string& /*attributeName*/) const override
	{
		return kUnknownType;
	}
	bool getAttributeValue (CView* /*view*/, const string& /*attributeName*/,
	                        string& /*stringValue*/, const IUIDescription* /*desc*/) const override
	{
		return false;
	}
	bool getPossibleListValues (const string& /*attributeName*/,
	                            ConstStringPtrList& /*values*/) const override
	{
		return false;
	}
	bool getAttributeValueRange (const string& /*attributeName*/, double& /*minValue*/,
	                             double& /*maxValue*/) const override
	{
		return false;
	}
	// Without an override, the display name is the view name.
	UTF8StringPtr getDisplayName () const override { return getViewName (); }
};

} // namespace VSTGUI
