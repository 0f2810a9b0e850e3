// A controller reached the way a host reaches it: created through its create function and used
// through the interfaces its queryInterface hands out.
#pragma once

#include "support/text.h"
#include "vorncontroller.h"

#include "host/hostcontext.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

namespace ozu::test
{

// Holds the create function's reference and a host context that outlives it.
struct ControllerHost
{
	Steinberg::IPtr<host::HostContext> context = Steinberg::owned (new host::HostContext);
	Steinberg::IPtr<Steinberg::FUnknown> object =
	    Steinberg::owned (VornController::createInstance (nullptr));
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller =
	    Steinberg::FUnknownPtr<Steinberg::Vst::IEditController> (object);

	Steinberg::tresult initialize () { return controller->initialize (context); }
};

} // namespace ozu::test
