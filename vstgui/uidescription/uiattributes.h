// The attributes of one description element, as strings, in document order.
#pragma once

#include "../lib/crect.h"
#include "../lib/vstguibase.h"
#include <string>
#include <utility>
#include <vector>

namespace VSTGUI
{

// An ordered list of unique names with string values. The typed get/set pairs are thin wrappers
// around the static conversions declared below, which UIDescription also calls directly.
class UIAttributes : public NonAtomicReferenceCounted
{
public:
	using StringArray = std::vector<std::string>;
	using Entry = std::pair<std::string, std::string>;
	using const_iterator = std::vector<Entry>::const_iterator;

	UIAttributes () = default;

	// Iteration follows the order in which names were first set.
	const_iterator begin () const { return entries.begin (); }
	const_iterator end () const { return entries.end (); }
	size_t size () const { return entries.size (); }

	bool hasAttribute (const std::string& name) const;
	// Null when absent. The pointer is into the internal list and may be invalidated by the next
	// set or remove.
	const std::string* getAttributeValue (const std::string& name) const;
	// Replaces the value of an existing name in place; appends a new one.
	void setAttribute (const std::string& name, const std::string& value);
	void removeAttribute (const std::string& name);

	void setBooleanAttribute (const std::string& name, bool value);
	// Each getter returns false when the name is missing or its value does not convert, leaving
	// the output unchanged, so a preset default survives.
	bool getBooleanAttribute (const std::string& name, bool& value) const;
	void setIntegerAttribute (const std::string& name, int32_t value);
	bool getIntegerAttribute (const std::string& name, int32_t& value) const;
	void setDoubleAttribute (const std::string& name, double value);
	bool getDoubleAttribute (const std::string& name, double& value) const;
	void setPointAttribute (const std::string& name, const CPoint& p);
	bool getPointAttribute (const std::string& name, CPoint& p) const;
	void setRectAttribute (const std::string& name, const CRect& r);
	bool getRectAttribute (const std::string& name, CRect& r) const;
	void setStringArrayAttribute (const std::string& name, const StringArray& values);
	bool getStringArrayAttribute (const std::string& name, StringArray& values) const;

	// Strict conversions: the whole string must be the value (blanks around are allowed).
	static bool stringToBool (const std::string& str, bool& value);
	// Decimal only, within the int32_t range, with no trailing characters.
	static bool stringToInteger (const std::string& str, int32_t& value);
	static bool stringToDouble (const std::string& str, double& value);
	static bool stringToPoint (const std::string& str, CPoint& p);
	static bool stringToRect (const std::string& str, CRect& r);
	// Comma-separated; values are not trimmed.
	static bool stringToStringArray (const std::string& str, StringArray& values);
	static std::string boolToString (bool value);
	// precision is in significant digits and is capped at 17 internally, so the default of 40
	// yields 17.
	static std::string doubleToString (double value, uint32_t precision = 40);
	static std::string pointToString (const CPoint& p);
	static std::string rectToString (const CRect& r);
	static std::string stringArrayToString (const StringArray& values);

private:
	// A vector keeps document order; every lookup is a linear scan by name.
	std::vector<Entry> entries;
};

} // namespace VSTGUI
