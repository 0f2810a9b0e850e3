// One host as the tests play it, built on the host library: a run loop that the host owns, with
// a ManualRunLoop behind it (timers fire only when the test moves the clock), and the context that
// offers it, which counts the messages it makes and can refuse to make them.
#pragma once

#include "host/runloop.h"
#include "support/hostownedrunloop.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivsthostapplication.h"

#include <memory>
#include <vector>

namespace ozu::test
{

class TestHost
{
public:
	TestHost ();
	~TestHost (); // ends the host
	TestHost (const TestHost&) = delete;
	TestHost& operator= (const TestHost&) = delete;

	// What a component's initialize is given; it answers Linux::IRunLoop with the host's run loop.
	Steinberg::FUnknown* context () const;
	// The loop behind the run loop, which the test drives.
	host::ManualRunLoop& driver () const { return *loop; }

	// Offers the run loop to the timers of the plug-in code linked into the test, as a component's
	// initialize would, until the host ends.
	void offerRunLoop ();
	// Moves the clock 10 ms on: every 10 ms timer fires once.
	void tick ();
	size_t timerCount () const { return loop->timerCount (); }
	std::vector<Steinberg::Linux::TimerInterval> timerIntervals () const;

	// With false the context refuses to make messages.
	void allocateMessages (bool allocate);
	int messagesAllocated () const;
	int liveMessages () const; // made and not yet gone

	// The host is done: the timers of the linked plug-in code let go of its run loop, its context
	// goes, then its run loop, whoever still refers to them.
	void end ();

	struct MessageCount;

private:
	std::shared_ptr<MessageCount> messages;
	Steinberg::IPtr<host::ManualRunLoop> loop;
	std::unique_ptr<HostOwnedRunLoop> runLoop;
	Steinberg::IPtr<Steinberg::Vst::IHostApplication> hostContext;
};

} // namespace ozu::test
