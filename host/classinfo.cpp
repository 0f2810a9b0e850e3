/*
 * Turns a factory's fixed-size character fields into the std::string members of FactoryInfo and
 * ClassInfo. listClasses asks once whether the factory offers IPluginFactory3 or IPluginFactory2.
 * For each index it tries the richest description first and falls back, class by class, to older
 * ones. copyExtended fills the basic fields through copyBasic before adding its own.
 */
#include "host/classinfo.h"
#include "host/utf16text.h"

#include "pluginterfaces/base/smartpointer.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace ozu
{
namespace host
{

using namespace Steinberg;

namespace
{

// strnlen stops at N, so a field that fills its array with no terminator is taken whole without
// reading past it.
template <size_t N> std::string text (const char8 (&field)[N])
{
	return std::string (field, strnlen (field, N));
}

// UTF-16 to UTF-8.
template <size_t N> std::string text (const char16 (&field)[N])
{
	return utf8FromUtf16 (field);
}

// The fields every PClassInfo flavour has.
template <typename Info> void copyBasic (const Info& info, ClassInfo& out)
{
	// The class ID is copied as raw bytes.
	memcpy (out.cid, info.cid, sizeof (TUID));
	out.cardinality = info.cardinality;
	out.category = text (info.category);
	out.name = text (info.name);
}

// The fields PClassInfo2 and PClassInfoW add.
template <typename Info> void copyExtended (const Info& info, ClassInfo& out)
{
	copyBasic (info, out);
	out.classFlags = info.classFlags;
	out.subCategories = text (info.subCategories);
	out.vendor = text (info.vendor);
	out.version = text (info.version);
	out.sdkVersion = text (info.sdkVersion);
}

bool fromUnicode (IPluginFactory3* factory, int32 index, ClassInfo& out)
{
	PClassInfoW info;
	if (factory->getClassInfoUnicode (index, &info) != kResultOk)
		return false;
	copyExtended (info, out);
	return true;
}

bool fromInfo2 (IPluginFactory2* factory, int32 index, ClassInfo& out)
{
	PClassInfo2 info;
	if (factory->getClassInfo2 (index, &info) != kResultOk)
		return false;
	copyExtended (info, out);
	return true;
}

bool fromInfo (IPluginFactory* factory, int32 index, ClassInfo& out)
{
	PClassInfo info;
	if (factory->getClassInfo (index, &info) != kResultOk)
		return false;
	copyBasic (info, out);
	return true;
}

} // namespace

std::string ClassInfo::cidString () const
{
	std::string out;
	char digits[3];
	for (auto byte : cid)
	{
		// The unsigned char cast keeps bytes of 0x80 and above as two digits; the buffer holds two
		// digits and the terminator.
		std::snprintf (digits, sizeof (digits), "%02X", static_cast<unsigned char> (byte));
		out += digits;
	}
	return out;
}

bool readFactoryInfo (IPluginFactory* factory, FactoryInfo& info)
{
	// Reset first, so a missing factory or a refusal leaves `info` empty.
	info = {};
	PFactoryInfo raw;
	if (!factory || factory->getFactoryInfo (&raw) != kResultOk)
		return false;
	info.vendor = text (raw.vendor);
	info.url = text (raw.url);
	info.email = text (raw.email);
	info.flags = raw.flags;
	return true;
}

std::vector<ClassInfo> listClasses (IPluginFactory* factory)
{
	std::vector<ClassInfo> classes;
	if (!factory)
		return classes;
	// Each pointer is null when the factory does not offer that interface, which skips that step
	// for every class.
	FUnknownPtr<IPluginFactory3> factory3 (factory);
	FUnknownPtr<IPluginFactory2> factory2 (factory);
	const int32 count = factory->countClasses ();
	for (int32 i = 0; i < count; ++i)
	{
		ClassInfo info;
		// The alternatives short-circuit. Each helper returns before copying anything when the
		// factory refuses, so a failed attempt leaves `info` untouched for the next one.
		const bool described = (factory3 && fromUnicode (factory3, i, info)) ||
		                       (factory2 && fromInfo2 (factory2, i, info)) ||
		                       fromInfo (factory, i, info);
		if (described)
			classes.push_back (info);
	}
	return classes;
}

// The pointer points into `classes` and is valid only while that vector is unchanged.
const ClassInfo* findClass (const std::vector<ClassInfo>& classes, const std::string& category)
{
	for (const auto& c : classes)
		if (c.category == category)
			return &c;
	return nullptr;
}

} // namespace host
} // namespace ozu
