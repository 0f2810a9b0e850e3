// What a plug-in factory says about itself and its classes, read the richest way it offers.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <string>
#include <vector>

namespace ozu
{
namespace host
{

struct FactoryInfo
{
	std::string vendor;
	std::string url;
	std::string email;
	Steinberg::int32 flags{0};
};

struct ClassInfo
{
	Steinberg::TUID cid{};
	Steinberg::int32 cardinality{0};
	std::string category;
	std::string name;
	// From PClassInfo2 or PClassInfoW; empty when the factory offers neither.
	Steinberg::uint32 classFlags{0};
	std::string subCategories;
	std::string vendor;
	std::string version;
	std::string sdkVersion;

	// The class ID as 32 upper-case hexadecimal digits.
	std::string cidString () const;
};

// Answers false (and leaves `info` empty) when the factory refuses.
bool readFactoryInfo (Steinberg::IPluginFactory* factory, FactoryInfo& info);

// Every class in factory order: PClassInfoW from IPluginFactory3 if offered, else PClassInfo2 from
// IPluginFactory2, else PClassInfo. A class the factory refuses to describe is left out.
std::vector<ClassInfo> listClasses (Steinberg::IPluginFactory* factory);

// The first class of `category` ("Audio Module Class", "Component Controller Class", …), or null.
const ClassInfo* findClass (const std::vector<ClassInfo>& classes, const std::string& category);

} // namespace host
} // namespace ozu
