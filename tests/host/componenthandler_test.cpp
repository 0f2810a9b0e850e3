/*
 * Checks that the recording component handler logs each IComponentHandler and IComponentHandler2
 * call in call order, with the thread it came from, and that clear empties the log.
 */
#include "host/componenthandler.h"

#include <gtest/gtest.h>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using Call = ComponentHandler::Call;

TEST (ComponentHandler, RecordsEveryCallInOrder)
{
	auto handler = owned (new ComponentHandler);
	IComponentHandler* h = handler;
	h->beginEdit (3);
	h->performEdit (3, 0.25);
	h->endEdit (3);
	h->restartComponent (kParamValuesChanged);
	FUnknownPtr<IComponentHandler2> h2 (h);
	ASSERT_TRUE (h2);
	h2->setDirty (true);
	h2->startGroupEdit ();
	h2->finishGroupEdit ();
	h2->requestOpenEditor ("editor");

	// The integer slot carries the restart flags and also setDirty(true), which is recorded as 1;
	// the string slot carries only the editor name.
	std::vector<Call> expected{
	    {Call::kBeginEdit, 3, 0.0, 0, {}, {}},
	    {Call::kPerformEdit, 3, 0.25, 0, {}, {}},
	    {Call::kEndEdit, 3, 0.0, 0, {}, {}},
	    {Call::kRestartComponent, 0, 0.0, kParamValuesChanged, {}, {}},
	    {Call::kSetDirty, 0, 0.0, 1, {}, {}},
	    {Call::kStartGroupEdit, 0, 0.0, 0, {}, {}},
	    {Call::kFinishGroupEdit, 0, 0.0, 0, {}, {}},
	    {Call::kRequestOpenEditor, 0, 0.0, 0, "editor", {}},
	};
	auto calls = handler->calls ();
	EXPECT_EQ (calls, expected);
	// Each entry records its calling thread; here every call ran on the test's own thread.
	EXPECT_EQ (calls[0].thread, std::this_thread::get_id ());
	handler->clear ();
	EXPECT_TRUE (handler->calls ().empty ());
}

} // namespace
} // namespace host
} // namespace ozu
