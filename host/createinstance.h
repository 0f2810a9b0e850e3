// Creates a class of a plug-in factory and asks it for one interface.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

namespace ozu
{
namespace host
{

// Null when the factory does not know `cid` or the object does not answer Interface.
template <typename Interface>
Steinberg::IPtr<Interface> createInstance (Steinberg::IPluginFactory* factory,
                                           const Steinberg::TUID cid)
{
	if (!factory)
		return nullptr;
	void* obj = nullptr;
	if (factory->createInstance (cid, Interface::iid, &obj) != Steinberg::kResultOk || !obj)
		return nullptr;
	return Steinberg::owned (static_cast<Interface*> (obj));
}

} // namespace host
} // namespace ozu
