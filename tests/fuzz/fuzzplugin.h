// The plug-in's processor and controller as the fuzz targets drive them: made by their create
// functions, initialised with a host context whose run loop the target drives, connected through
// the host, and reached only through the interfaces a host uses.
#pragma once

#include "host/connection.h"
#include "host/hostcontext.h"
#include "host/runloop.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <memory>

namespace ozu::fuzz
{

struct FuzzPlugin
{
	FuzzPlugin ();
	~FuzzPlugin (); // disconnects and terminates both
	FuzzPlugin (const FuzzPlugin&) = delete;
	FuzzPlugin& operator= (const FuzzPlugin&) = delete;

	Steinberg::Vst::IConnectionPoint* processorPoint () const;
	Steinberg::Vst::IConnectionPoint* controllerPoint () const;

	Steinberg::IPtr<host::ManualRunLoop> loop;
	Steinberg::IPtr<host::HostContext> context;
	Steinberg::IPtr<Steinberg::Vst::IComponent> component;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
	std::unique_ptr<host::Connection> connection;
};

// Stops the run with `what` on stderr: libFuzzer keeps the input that got here.
[[noreturn]] void fail (const char* what);
inline void require (bool condition, const char* what)
{
	if (!condition)
		fail (what);
}

} // namespace ozu::fuzz
