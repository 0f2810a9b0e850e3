// The host's IAttributeList and IMessage, made by HostContext for plug-ins' allocateMessage.
// Values are copied in; binary and string values of any size (also empty) are kept exactly.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/vst/ivstattributes.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ozu
{
namespace host
{

class AttributeList : public RefCounted<Steinberg::Vst::IAttributeList>
{
public:
	AttributeList () = default;

	Steinberg::tresult PLUGIN_API setInt (AttrID id, Steinberg::int64 value) override;
	Steinberg::tresult PLUGIN_API getInt (AttrID id, Steinberg::int64& value) override;
	Steinberg::tresult PLUGIN_API setFloat (AttrID id, double value) override;
	Steinberg::tresult PLUGIN_API getFloat (AttrID id, double& value) override;
	// Strings are kept up to their terminating zero; getString always terminates what it copies.
	Steinberg::tresult PLUGIN_API setString (AttrID id,
	                                         const Steinberg::Vst::TChar* string) override;
	Steinberg::tresult PLUGIN_API getString (AttrID id, Steinberg::Vst::TChar* string,
	                                         Steinberg::uint32 sizeInBytes) override;
	Steinberg::tresult PLUGIN_API setBinary (AttrID id, const void* data,
	                                         Steinberg::uint32 sizeInBytes) override;
	// The data stays valid until the attribute is set again or the list goes.
	Steinberg::tresult PLUGIN_API getBinary (AttrID id, const void*& data,
	                                         Steinberg::uint32& sizeInBytes) override;

private:
	virtual ~AttributeList () = default;

	struct Value
	{
		enum Kind
		{
			kInt,
			kFloat,
			kString,
			kBinary
		} kind{kInt};
		Steinberg::int64 intValue{0};
		double floatValue{0};
		std::u16string text;
		std::vector<char> bytes;
	};
	const Value* find (AttrID id, Value::Kind kind) const;
	// A number under `id`, kept in `field` of a value of `kind`.
	template <typename T>
	Steinberg::tresult setNumber (AttrID id, Value::Kind kind, T Value::*field, T number);
	template <typename T>
	Steinberg::tresult getNumber (AttrID id, Value::Kind kind, T Value::*field, T& number) const;

	std::map<std::string, Value> values;
};

class Message : public RefCounted<Steinberg::Vst::IMessage>
{
public:
	Message ();

	Steinberg::FIDString PLUGIN_API getMessageID () override;
	void PLUGIN_API setMessageID (Steinberg::FIDString id) override;
	Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes () override;

private:
	virtual ~Message ();

	std::string id;
	bool hasId{false};
	AttributeList* attributes;
};

} // namespace host
} // namespace ozu
