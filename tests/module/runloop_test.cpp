// The host's run loop as the loaded module uses it: held from an instance's initialize to its
// terminate and never called after, so that the host may destroy it then; live timers move to
// the run loop of the next instance.
#include "support/messagelog.h"
#include "support/testhost.h"
#include "vornmodule.h"

#include "host/attributelist.h"
#include "host/connection.h"
#include "host/createinstance.h"
#include "host/processdata.h"
#include "host/runloop.h"

#include "vornids.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
using ozu::test::TestHost;

namespace
{

IPtr<IComponent> createProcessor (ozu::host::Module& module)
{
	const TUID cid = INLINE_UID_FROM_FUID (ozu::kProcessorUID);
	return ozu::host::createInstance<IComponent> (module.factory (), cid);
}

void openView (IComponent& processor)
{
	auto message = owned (new ozu::host::Message);
	message->setMessageID (ozu::kViewOpenMsgId);
	const uint8 open = 1;
	message->getAttributes ()->setBinary (ozu::kViewOpenStateAttrId, &open, 1);
	FUnknownPtr<IConnectionPoint> (&processor)->notify (message);
}

// One ducked block, whose plot block the processor queues for its timer to send.
void processOneBlock (IComponent& component)
{
	FUnknownPtr<IAudioProcessor> processor (&component);
	ASSERT_EQ (component.activateBus (kAudio, kInput, 1, true), kResultOk);
	ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
	ASSERT_EQ (processor->setupProcessing (setup), kResultOk);
	ASSERT_EQ (component.setActive (true), kResultOk);
	ozu::host::HostProcessData data (kSample32, 64, {2, 2}, {2});
	data.input<float> (1, 0)[0] = 1.0f;
	ASSERT_EQ (processor->process (data.data ()), kResultOk);
	ASSERT_EQ (component.setActive (false), kResultOk);
}

TEST (RunLoopLifetime, AHostMayDestroyItsRunLoopOnceItsInstanceIsTerminated)
{
	auto module = moduletest::loadVorn ();
	ASSERT_TRUE (module);

	TestHost first;
	auto earlier = createProcessor (*module);
	ASSERT_TRUE (earlier);
	ASSERT_EQ (earlier->initialize (first.context ()), kResultOk);
	EXPECT_EQ (first.driver ().timerCount (), 1u); // the processor's 10 ms drain
	ASSERT_EQ (earlier->terminate (), kResultOk);
	EXPECT_EQ (first.driver ().timerCount (), 0u);
	first.end (); // while the terminated instance still lives

	TestHost second;
	auto later = createProcessor (*module);
	ASSERT_TRUE (later);
	ASSERT_EQ (later->initialize (second.context ()), kResultOk);
	EXPECT_EQ (second.driver ().timerCount (), 2u); // both instances' timers moved over
	earlier = nullptr;
	EXPECT_EQ (second.driver ().timerCount (), 1u);

	// The later instance's plot blocks leave on the new run loop.
	IPtr<ozu::test::MessageLog> recorder = owned (new ozu::test::MessageLog);
	auto connection = ozu::host::connectComponents (later, recorder, second.driver ());
	ASSERT_TRUE (connection);
	openView (*later);
	processOneBlock (*later);
	second.driver ().runFor (20);
	ASSERT_EQ (recorder->size (), 1u);
	EXPECT_EQ (recorder->messages ()[0].id, "PlotEvent");

	connection->disconnect ();
	EXPECT_EQ (later->terminate (), kResultOk);
	second.end ();
	later = nullptr;
}

} // namespace
