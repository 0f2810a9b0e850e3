// A controller reached the way a host reaches it: created through its create function and used
// through the interfaces its queryInterface hands out.
#pragma once

#include "vorncontroller.h"

#include "host/hostcontext.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ozu::test
{

template <typename Interface> Steinberg::IPtr<Interface> queryOwned (Steinberg::FUnknown* object)
{
	void* obj = nullptr;
	if (object->queryInterface (Interface::iid, &obj) != Steinberg::kResultOk)
		return nullptr;
	return Steinberg::owned (static_cast<Interface*> (obj));
}

// Holds the create function's reference and a host context that outlives it.
struct ControllerHost
{
	Steinberg::IPtr<host::HostContext> context = Steinberg::owned (new host::HostContext);
	Steinberg::IPtr<Steinberg::FUnknown> object =
	    Steinberg::owned (VornController::createInstance (nullptr));
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller =
	    queryOwned<Steinberg::Vst::IEditController> (object);

	Steinberg::tresult initialize () { return controller->initialize (context); }
};

inline std::string toAscii (const Steinberg::Vst::TChar* text)
{
	std::string ascii;
	for (; *text != 0; ++text)
		ascii.push_back (*text < 0x80 ? static_cast<char> (*text) : '?');
	return ascii;
}

} // namespace ozu::test
