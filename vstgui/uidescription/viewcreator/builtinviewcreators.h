// The creators of the kit's own view classes.
#pragma once

#include "../iviewcreator.h"
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace VSTGUI
{

std::vector<const IViewCreator*> builtinViewCreators ();

// A creator whose attribute names and types come from a table.
class TableViewCreator : public ViewCreatorAdapter
{
public:
	using AttributeTable = std::vector<std::pair<std::string, AttrType>>;

	// The name pointers are stored, not copied, so they must live as long as the creator; the
	// shown subclasses pass string literals.
	TableViewCreator (IdStringPtr name, IdStringPtr baseName, AttributeTable table)
	    : name (name), baseName (baseName), table (std::move (table))
	{
	}

	IdStringPtr getViewName () const override { return name; }
	IdStringPtr getBaseViewName () const override { return baseName; }
	// Appends in table order without clearing the list, so a creator chain can collect the names
	// of several creators into one list.
	bool getAttributeNames (StringList& attributeNames) const override
	{
		for (const auto& entry : table)
			attributeNames.push_back (entry.first);
		return true;
	}
	// Linear search in which the first entry with the name wins; a name missing from the table
	// gives kUnknownType.
	AttrType getAttributeType (const string& attributeName) const override
	{
		for (const auto& entry : table)
		{
			if (entry.first == attributeName)
				return entry.second;
		}
		return kUnknownType;
	}

private:
	IdStringPtr name;
	IdStringPtr baseName;
	AttributeTable table;
};

} // namespace VSTGUI
