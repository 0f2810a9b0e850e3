/*
 * Keeps each attribute in a map from its ID string to a Value tagged with its kind. A getter
 * succeeds only when the stored kind matches the one asked for, so an int cannot be read back as a
 * float. Setting an ID again replaces its value whatever the kind was. Message creates its
 * AttributeList in its constructor and releases it in its destructor. It stores its ID as a
 * std::string with a flag that tells a null ID from an empty one.
 */
#include "host/attributelist.h"

#include <algorithm>
#include <cstring>

namespace ozu
{
namespace host
{

using namespace Steinberg;
using Vst::TChar;

namespace
{
// Only a null ID is refused; an empty ID string is a valid key.
bool validId (Vst::IAttributeList::AttrID id)
{
	return id != nullptr;
}
} // namespace

const AttributeList::Value* AttributeList::find (AttrID id, Value::Kind kind) const
{
	if (!validId (id))
		return nullptr;
	// The map's keys are std::string, so lookup compares ID text, not pointers, and the caller's
	// ID buffer need not outlive the call.
	auto it = values.find (id);
	if (it == values.end () || it->second.kind != kind)
		return nullptr;
	return &it->second;
}

// The pointer to member selects intValue or floatValue, so one body serves both kinds. Storing a
// fresh Value drops any string or bytes the ID held before.
template <typename T>
tresult AttributeList::setNumber (AttrID id, Value::Kind kind, T Value::*field, T number)
{
	if (!validId (id))
		return kInvalidArgument;
	Value v;
	v.kind = kind;
	v.*field = number;
	values[id] = std::move (v);
	return kResultTrue;
}

template <typename T>
tresult AttributeList::getNumber (AttrID id, Value::Kind kind, T Value::*field, T& number) const
{
	const Value* v = find (id, kind);
	if (!v)
		return kResultFalse;
	number = v->*field;
	return kResultTrue;
}

tresult PLUGIN_API AttributeList::setInt (AttrID id, int64 value)
{
	return setNumber (id, Value::kInt, &Value::intValue, value);
}

tresult PLUGIN_API AttributeList::getInt (AttrID id, int64& value)
{
	return getNumber (id, Value::kInt, &Value::intValue, value);
}

tresult PLUGIN_API AttributeList::setFloat (AttrID id, double value)
{
	return setNumber (id, Value::kFloat, &Value::floatValue, value);
}

tresult PLUGIN_API AttributeList::getFloat (AttrID id, double& value)
{
	return getNumber (id, Value::kFloat, &Value::floatValue, value);
}

tresult PLUGIN_API AttributeList::setString (AttrID id, const TChar* string)
{
	if (!validId (id) || !string)
		return kInvalidArgument;
	Value v;
	v.kind = Value::kString;
	// Assigning from the pointer copies characters up to the first zero.
	v.text = reinterpret_cast<const char16_t*> (string);
	values[id] = std::move (v);
	return kResultTrue;
}

tresult PLUGIN_API AttributeList::getString (AttrID id, TChar* string, uint32 sizeInBytes)
{
	const Value* v = find (id, Value::kString);
	if (!v || !string || sizeInBytes < sizeof (TChar))
		return kResultFalse;
	// One TChar is reserved for the terminator. Checking for at least one TChar above keeps `room`
	// from underflowing. For example, 10 bytes give 5 TChars and room for 4, so "hello" comes back
	// as "hell" with a zero.
	const size_t room = sizeInBytes / sizeof (TChar) - 1;
	const size_t count = std::min (room, v->text.size ());
	std::memcpy (string, v->text.data (), count * sizeof (TChar));
	string[count] = 0;
	return kResultTrue;
}

tresult PLUGIN_API AttributeList::setBinary (AttrID id, const void* data, uint32 sizeInBytes)
{
	// A null pointer is accepted only with size 0, which stores an empty binary value.
	if (!validId (id) || (!data && sizeInBytes > 0))
		return kInvalidArgument;
	Value v;
	v.kind = Value::kBinary;
	const char* bytes = static_cast<const char*> (data);
	v.bytes.assign (bytes, bytes + sizeInBytes);
	values[id] = std::move (v);
	return kResultTrue;
}

tresult PLUGIN_API AttributeList::getBinary (AttrID id, const void*& data, uint32& sizeInBytes)
{
	const Value* v = find (id, Value::kBinary);
	if (!v)
	{
		// On failure the size is zeroed and `data` is left untouched.
		sizeInBytes = 0;
		return kResultFalse;
	}
	data = v->bytes.data ();
	sizeInBytes = static_cast<uint32> (v->bytes.size ());
	return kResultTrue;
}

//------------------------------------------------------------------------
Message::Message () : attributes (new AttributeList) {}

// getAttributes returns this pointer without adding a reference, so this release drops the one
// reference the constructor took.
Message::~Message ()
{
	attributes->release ();
}

FIDString PLUGIN_API Message::getMessageID ()
{
	// The ID stays null until setMessageID is given a non-null ID, and setting null makes it null
	// again.
	return hasId ? id.c_str () : nullptr;
}

void PLUGIN_API Message::setMessageID (FIDString newId)
{
	hasId = newId != nullptr;
	id = newId ? newId : "";
}

Vst::IAttributeList* PLUGIN_API Message::getAttributes ()
{
	return attributes;
}

} // namespace host
} // namespace ozu
