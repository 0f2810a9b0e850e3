// A JSON document as a tree that keeps every member, duplicate keys included, in file order.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace VSTGUI
{
namespace Detail
{

struct JsonNode
{
	enum Kind
	{
		kString,
		kObject,
		kArray
	};

	Kind kind{kObject};
	std::string value;
	std::vector<std::pair<std::string, JsonNode>> members;
	std::vector<JsonNode> elements;

	bool isObject () const { return kind == kObject; }
	bool isString () const { return kind == kString; }
	// The first member with that key, or null.
	const JsonNode* find (const std::string& key) const;
};

// Parses text in which every value is a string, an object or an array (numbers, booleans and
// null are errors, as in the description format). On failure returns false with a message.
bool parseJsonTree (const std::string& text, JsonNode& root, std::string& error);

} // namespace Detail
} // namespace VSTGUI
