// The host context handed to a component's initialize: IHostApplication (name, messages and
// attribute lists) and, when the host has a UI run loop, Linux::IRunLoop.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsthostapplication.h"

#include <string>

namespace ozu
{
namespace host
{

class HostContext : public RefCounted<Steinberg::Vst::IHostApplication>
{
public:
	// Without a run loop the context does not answer Linux::IRunLoop.
	explicit HostContext (Steinberg::Linux::IRunLoop* runLoop = nullptr,
	                      std::string name = "ozu VST 3 host");

	//--- IHostApplication
	Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) override;
	// Makes our Message (IMessage) and AttributeList (IAttributeList), see attributelist.h.
	Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID iid,
	                                              void** obj) override;

	//--- FUnknown: also answers Linux::IRunLoop with the run loop
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;

	Steinberg::Linux::IRunLoop* runLoop () const { return loop; }

private:
	virtual ~HostContext () = default;

	Steinberg::IPtr<Steinberg::Linux::IRunLoop> loop;
	std::string name;
};

} // namespace host
} // namespace ozu
