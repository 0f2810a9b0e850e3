// A UTF-8 string.
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI
{

// Wraps a std::string of UTF-8 text and has no mutators. A null pointer at construction becomes an
// empty string, so data() and the pointer conversion still give a valid pointer. Comparing with a
// raw pointer treats null as equal to an empty string, so UTF8String() == nullptr holds. The other
// comparisons defer to std::string.
class UTF8String
{
public:
	UTF8String (UTF8StringPtr str = nullptr) : string (str ? str : "") {}
	UTF8String (const std::string& str) : string (str) {}
	UTF8String (std::string&& str) : string (std::move (str)) {}

	const std::string& getString () const { return string; }
	UTF8StringPtr data () const { return string.data (); }
	size_t length () const { return string.length (); }
	bool empty () const { return string.empty (); }
	operator UTF8StringPtr () const { return string.data (); }

	bool operator== (UTF8StringPtr str) const { return str ? string == str : string.empty (); }
	bool operator!= (UTF8StringPtr str) const { return !(*this == str); }
	bool operator== (const std::string& str) const { return string == str; }
	bool operator!= (const std::string& str) const { return string != str; }
	bool operator== (const UTF8String& str) const { return string == str.string; }
	bool operator!= (const UTF8String& str) const { return string != str.string; }

private:
	std::string string;
};

} // namespace VSTGUI
