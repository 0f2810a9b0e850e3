/*
 * Stores one view element's attributes as an ordered list of unique name/value strings and
 * converts values to and from booleans, integers, doubles, points, rects and string arrays. Each
 * typed setter formats its value with the matching ...ToString helper and stores it through
 * setAttribute. Each typed getter finds the raw string and parses it with the matching stringTo...
 * helper. The parsers are strict and leave their output untouched on failure, so callers can
 * preset a default and ignore the result. Doubles are read and written in the classic locale, so
 * the decimal separator is always '.'.
 */
#include "uiattributes.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace VSTGUI
{

bool UIAttributes::hasAttribute (const std::string& name) const
{
	return getAttributeValue (name) != nullptr;
}

// Linear search in insertion order. The returned pointer refers into entries, so a later append by
// setAttribute or an erase by removeAttribute may invalidate it.
const std::string* UIAttributes::getAttributeValue (const std::string& name) const
{
	for (const auto& entry : entries)
	{
		if (entry.first == name)
			return &entry.second;
	}
	return nullptr;
}

void UIAttributes::setAttribute (const std::string& name, const std::string& value)
{
	// Names stay unique: an existing name keeps its position and only its value changes, so
	// iteration order is the order in which names were first set.
	for (auto& entry : entries)
	{
		if (entry.first == name)
		{
			entry.second = value;
			return;
		}
	}
	entries.emplace_back (name, value);
}

void UIAttributes::removeAttribute (const std::string& name)
{
	// Erases the first match and stops; an absent name is a no-op.
	for (auto it = entries.begin (); it != entries.end (); ++it)
	{
		if (it->first == name)
		{
			entries.erase (it);
			return;
		}
	}
}

void UIAttributes::setBooleanAttribute (const std::string& name, bool value)
{
	setAttribute (name, boolToString (value));
}

bool UIAttributes::getBooleanAttribute (const std::string& name, bool& value) const
{
	auto str = getAttributeValue (name);
	// False when the name is missing or the text is not exactly true or false; value is then left
	// as it was.
	return str && stringToBool (*str, value);
}

void UIAttributes::setIntegerAttribute (const std::string& name, int32_t value)
{
	setAttribute (name, std::to_string (value));
}

bool UIAttributes::getIntegerAttribute (const std::string& name, int32_t& value) const
{
	auto str = getAttributeValue (name);
	return str && stringToInteger (*str, value);
}

void UIAttributes::setDoubleAttribute (const std::string& name, double value)
{
	setAttribute (name, doubleToString (value));
}

bool UIAttributes::getDoubleAttribute (const std::string& name, double& value) const
{
	auto str = getAttributeValue (name);
	return str && stringToDouble (*str, value);
}

void UIAttributes::setPointAttribute (const std::string& name, const CPoint& p)
{
	setAttribute (name, pointToString (p));
}

bool UIAttributes::getPointAttribute (const std::string& name, CPoint& p) const
{
	auto str = getAttributeValue (name);
	return str && stringToPoint (*str, p);
}

void UIAttributes::setRectAttribute (const std::string& name, const CRect& r)
{
	setAttribute (name, rectToString (r));
}

bool UIAttributes::getRectAttribute (const std::string& name, CRect& r) const
{
	auto str = getAttributeValue (name);
	return str && stringToRect (*str, r);
}

void UIAttributes::setStringArrayAttribute (const std::string& name, const StringArray& values)
{
	setAttribute (name, stringArrayToString (values));
}

bool UIAttributes::getStringArrayAttribute (const std::string& name, StringArray& values) const
{
	auto str = getAttributeValue (name);
	return str && stringToStringArray (*str, values);
}

namespace
{
bool isBlank (char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Only space, tab, newline and carriage return count as blank; an all-blank string trims to empty.
std::string trimmed (const std::string& str)
{
	size_t b = 0, e = str.size ();
	while (b < e && isBlank (str[b]))
		++b;
	while (e > b && isBlank (str[e - 1]))
		--e;
	return str.substr (b, e - b);
}

// Always yields at least one part and keeps empty parts: "" gives {""}, "a,,b" gives {"a", "",
// "b"}, and a trailing comma adds an empty last part.
std::vector<std::string> splitAtCommas (const std::string& str)
{
	std::vector<std::string> parts;
	size_t start = 0;
	while (true)
	{
		auto pos = str.find (',', start);
		// With npos as the length, substr takes the rest of the string.
		parts.push_back (str.substr (start, pos == std::string::npos ? pos : pos - start));
		if (pos == std::string::npos)
			break;
		start = pos + 1;
	}
	return parts;
}
} // namespace

bool UIAttributes::stringToBool (const std::string& str, bool& value)
{
	auto t = trimmed (str);
	// Case-sensitive, so "True" or "1" fail.
	if (t == "true")
		value = true;
	else if (t == "false")
		value = false;
	else
		return false;
	return true;
}

bool UIAttributes::stringToInteger (const std::string& str, int32_t& value)
{
	auto t = trimmed (str);
	if (t.empty ())
		return false;
	// errno is reset because strtol only sets it on error; a stale value from an earlier call
	// would otherwise reject valid text.
	errno = 0;
	char* end = nullptr;
	long v = std::strtol (t.c_str (), &end, 10);
	// *end != 0 rejects trailing text, so "12px" and "3.5" fail. The range check matters where
	// long is wider than 32 bits. Example: " -42 " trims to "-42" and yields -42.
	if (errno != 0 || *end != 0 || v < INT32_MIN || v > INT32_MAX)
		return false;
	value = static_cast<int32_t> (v);
	return true;
}

bool UIAttributes::stringToDouble (const std::string& str, double& value)
{
	auto t = trimmed (str);
	if (t.empty ())
		return false;
	std::istringstream stream (t);
	// The classic locale fixes '.' as the decimal separator whatever the global locale is, so
	// "1.5" always reads as one and a half.
	stream.imbue (std::locale::classic ());
	double v = 0.;
	stream >> v;
	// eof is only reached when the whole text was consumed, so "1.5x" fails; non-finite results
	// are refused as well.
	if (stream.fail () || !stream.eof () || !std::isfinite (v))
		return false;
	value = v;
	return true;
}

bool UIAttributes::stringToPoint (const std::string& str, CPoint& p)
{
	// Each part goes through stringToDouble, which trims it, so "10, 20" and "10,20" both give
	// (10, 20). A wrong count such as "1,2,3" fails, and p is assigned only after both coordinates
	// parse.
	auto parts = splitAtCommas (str);
	CPoint result;
	if (parts.size () != 2 || !stringToDouble (parts[0], result.x) ||
	    !stringToDouble (parts[1], result.y))
		return false;
	p = result;
	return true;
}

bool UIAttributes::stringToRect (const std::string& str, CRect& r)
{
	auto parts = splitAtCommas (str);
	CRect result;
	// Order is left, top, right, bottom, matching rectToString; r is assigned only after all four
	// values parse.
	if (parts.size () != 4 || !stringToDouble (parts[0], result.left) ||
	    !stringToDouble (parts[1], result.top) || !stringToDouble (parts[2], result.right) ||
	    !stringToDouble (parts[3], result.bottom))
		return false;
	r = result;
	return true;
}

bool UIAttributes::stringToStringArray (const std::string& str, StringArray& values)
{
	// Always succeeds. Empty text gives an empty array rather than one empty string. Parts are not
	// trimmed, so "a, b" gives "a" and " b".
	values.clear ();
	if (str.empty ())
		return true;
	values = splitAtCommas (str);
	return true;
}

std::string UIAttributes::boolToString (bool value)
{
	return value ? "true" : "false";
}

std::string UIAttributes::doubleToString (double value, uint32_t precision)
{
	std::ostringstream stream;
	stream.imbue (std::locale::classic ());
	// Precision counts significant digits and is capped at 17, enough to round-trip any double, so
	// the default of 40 means 17. Trailing zeros are not printed: 2.5 gives "2.5".
	stream.precision (std::min<uint32_t> (precision, 17));
	stream << value;
	return stream.str ();
}

std::string UIAttributes::pointToString (const CPoint& p)
{
	// Values are separated by ", "; stringToPoint trims each part, so the output reads back.
	return doubleToString (p.x) + ", " + doubleToString (p.y);
}

std::string UIAttributes::rectToString (const CRect& r)
{
	return doubleToString (r.left) + ", " + doubleToString (r.top) + ", " +
	       doubleToString (r.right) + ", " + doubleToString (r.bottom);
}

std::string UIAttributes::stringArrayToString (const StringArray& values)
{
	std::string result;
	// Joined with a bare comma and no space, because stringToStringArray does not trim. {"a", "b"}
	// gives "a,b", and an empty array gives "".
	for (size_t i = 0; i < values.size (); ++i)
	{
		if (i)
			result += ",";
		result += values[i];
	}
	return result;
}

} // namespace VSTGUI
