// A controller reached the way a host reaches it: created through its create function and used
// through the interfaces its queryInterface hands out.
#pragma once

#include "vorncontroller.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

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
	// The SDK's host application does not count references: it lives as long as the host.
	std::unique_ptr<Steinberg::Vst::HostApplication> context =
	    std::make_unique<Steinberg::Vst::HostApplication> ();
	Steinberg::IPtr<Steinberg::FUnknown> object =
	    Steinberg::owned (VornController::createInstance (nullptr));
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller =
	    queryOwned<Steinberg::Vst::IEditController> (object);

	Steinberg::tresult initialize () { return controller->initialize (context.get ()); }
};

inline std::string toAscii (const Steinberg::Vst::TChar* text)
{
	std::string ascii;
	for (; *text != 0; ++text)
		ascii.push_back (*text < 0x80 ? static_cast<char> (*text) : '?');
	return ascii;
}

} // namespace ozu::test
