/*
 * Checks the plug frame a host hands to a view. The frame records every resize request and applies
 * it to the view unless refusal has been set, and it offers a run loop through interface queries
 * only when it was built with one.
 */
#include "host/plugframe.h"
#include "host/runloop.h"

#include "public.sdk/source/common/pluginview.h"

#include <gtest/gtest.h>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;

TEST (PlugFrame, RecordsAndAppliesResizeRequests)
{
	// CPluginView starts with a zero size, so the 480×390 size can only come from resizeView
	// applying the request.
	auto frame = owned (new PlugFrame);
	auto view = owned (new CPluginView);
	ViewRect wanted (0, 0, 480, 390);
	EXPECT_EQ (frame->resizeView (view, &wanted), kResultTrue);
	ViewRect now;
	view->getSize (&now);
	EXPECT_EQ (now.getWidth (), 480);
	EXPECT_EQ (now.getHeight (), 390);
	ASSERT_EQ (frame->resizeRequests ().size (), 1u);
	EXPECT_EQ (frame->resizeRequests ()[0].right, 480);
}

TEST (PlugFrame, CanRefuseResizing)
{
	auto frame = owned (new PlugFrame);
	auto view = owned (new CPluginView);
	frame->setAcceptResize (false);
	ViewRect wanted (0, 0, 100, 100);
	EXPECT_EQ (frame->resizeView (view, &wanted), kResultFalse);
	ViewRect now;
	view->getSize (&now);
	EXPECT_EQ (now.getWidth (), 0);
	// A refused request is still recorded. A null view is rejected with kInvalidArgument.
	EXPECT_EQ (frame->resizeRequests ().size (), 1u);
	EXPECT_EQ (frame->resizeView (nullptr, &wanted), kInvalidArgument);
}

TEST (PlugFrame, AnswersTheRunLoopOnlyWhenItHasOne)
{
	auto loop = owned (new ManualRunLoop);
	auto with = owned (new PlugFrame (loop));
	auto without = owned (new PlugFrame);
	// FUnknownPtr queries the frame for the run-loop interface. The frame must return the very
	// loop it was given, and a frame built without a loop must fail the query.
	FUnknownPtr<Linux::IRunLoop> found (with);
	EXPECT_EQ (found.get (), static_cast<Linux::IRunLoop*> (loop.get ()));
	FUnknownPtr<Linux::IRunLoop> missing (without);
	EXPECT_FALSE (missing);
}

} // namespace
} // namespace host
} // namespace ozu
