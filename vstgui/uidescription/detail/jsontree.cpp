/*
 * Parses JSON text with rapidjson's SAX reader into a JsonNode tree. TreeBuilder receives the
 * reader's events and keeps a stack of open containers that decides where each new node goes. A
 * key waits in `key` until the next value arrives, and only strings, objects and arrays are
 * accepted. parseJsonTree resets the root and runs the reader iteratively. It turns builder or
 * reader failures into a message with an offset, refuses trailing text that is not blank, and
 * requires an object at the top.
 */
#include "jsontree.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>

namespace VSTGUI
{
namespace Detail
{

// This is a linear scan, so with duplicate keys the earliest member wins.
const JsonNode* JsonNode::find (const std::string& key) const
{
	for (const auto& member : members)
	{
		if (member.first == key)
			return &member.second;
	}
	return nullptr;
}

namespace
{
// Deeper nesting than any description needs; bounds recursion in the code that walks the tree.
constexpr size_t kMaxDepth = 128;

class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder>
{
public:
	explicit TreeBuilder (JsonNode& root) : root (root) {}

	// Returning false stops the reader with kParseErrorTermination, which parseJsonTree reports as
	// "values must be strings".
	bool Default () { return false; } // numbers, booleans, null

	bool String (const char* str, rapidjson::SizeType length, bool)
	{
		JsonNode* node = add ();
		if (!node)
			return false;
		node->kind = JsonNode::kString;
		node->value.assign (str, length);
		return true;
	}
	bool Key (const char* str, rapidjson::SizeType length, bool)
	{
		// The key is held until the next value is added, which names that member.
		key.assign (str, length);
		return true;
	}
	bool StartObject () { return open (JsonNode::kObject); }
	bool EndObject (rapidjson::SizeType) { return close (); }
	bool StartArray () { return open (JsonNode::kArray); }
	bool EndArray (rapidjson::SizeType) { return close (); }

	std::string error;

private:
	JsonNode* add ()
	{
		// The first top-level value becomes the root; any further one is refused.
		if (stack.empty ())
		{
			if (rootTaken)
				return nullptr;
			rootTaken = true;
			return &root;
		}
		JsonNode* parent = stack.back ();
		if (parent->kind == JsonNode::kObject)
		{
			// Only the vector of the innermost open container ever grows, so a reallocation here
			// cannot move a node that is still on the stack.
			parent->members.emplace_back (key, JsonNode ());
			return &parent->members.back ().second;
		}
		parent->elements.emplace_back ();
		return &parent->elements.back ();
	}
	bool open (JsonNode::Kind kind)
	{
		// At most 128 containers can be open at once; opening the 129th fails with "nesting too
		// deep".
		if (stack.size () >= kMaxDepth)
		{
			error = "nesting too deep";
			return false;
		}
		JsonNode* node = add ();
		if (!node)
			return false;
		node->kind = kind;
		stack.push_back (node);
		return true;
	}
	bool close ()
	{
		if (stack.empty ())
			return false;
		stack.pop_back ();
		return true;
	}

	JsonNode& root;
	std::vector<JsonNode*> stack;
	std::string key;
	bool rootTaken{false};
};
} // namespace

bool parseJsonTree (const std::string& text, JsonNode& root, std::string& error)
{
	// The root is reset so that a failed parse leaves an empty tree.
	root = JsonNode ();
	TreeBuilder builder (root);
	rapidjson::Reader reader;
	// StringStream reads up to the first NUL, so an embedded NUL ends the document and is then
	// reported as trailing text.
	rapidjson::StringStream stream (text.c_str ());
	// Iterative parsing: no recursion however the input is nested.
	auto result = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag> (
	    stream, builder);
	if (result.IsError ())
	{
		// The builder's own message takes precedence over rapidjson's.
		error =
		    builder.error.empty () ? rapidjson::GetParseError_En (result.Code ()) : builder.error;
		// Termination without a builder message means a handler refused a value; for example,
		// {"a": 1} gives "values must be strings" followed by the offset.
		if (result.Code () == rapidjson::kParseErrorTermination && builder.error.empty ())
			error = "values must be strings";
		error += " at offset " + std::to_string (result.Offset ());
		root = JsonNode ();
		return false;
	}
	// Only blanks may follow the document.
	for (size_t i = stream.Tell (); i < text.size (); ++i)
	{
		char c = text[i];
		if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
		{
			error = "text after the document at offset " + std::to_string (i);
			root = JsonNode ();
			return false;
		}
	}
	// A top-level string or array is refused.
	if (!root.isObject ())
	{
		error = "the document is not an object";
		return false;
	}
	return true;
}

} // namespace Detail
} // namespace VSTGUI
