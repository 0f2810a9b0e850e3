/*
 * Tests the host context. It reports the name it was given and creates messages and attribute
 * lists through createInstance when the class and interface IDs name the same type. Any other
 * pairing is refused with a nulled output. It always answers IHostApplication, and answers
 * IRunLoop only when constructed with a run loop.
 */
#include "host/hostcontext.h"
#include "host/runloop.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <gtest/gtest.h>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST (HostContext, TellsItsName)
{
	// No run loop is given; only the name matters here.
	auto context = owned (new HostContext (nullptr, "Test Host"));
	String128 name{};
	ASSERT_EQ (context->getName (name), kResultTrue);
	char8 ascii[128]{};
	// The name comes back as UTF-16, so it is converted to ASCII before comparing.
	UString (name, 128).toAscii (ascii, 128);
	EXPECT_STREQ (ascii, "Test Host");
}

TEST (HostContext, MakesMessagesAndAttributeLists)
{
	auto context = owned (new HostContext);
	IMessage* message = nullptr;
	TUID messageId;
	// createInstance takes a non-const TUID, so the interface IDs are copied into local arrays.
	memcpy (messageId, IMessage::iid, sizeof (TUID));
	// The class ID and the interface ID are both IMessage's.
	ASSERT_EQ (context->createInstance (messageId, messageId, reinterpret_cast<void**> (&message)),
	           kResultTrue);
	ASSERT_NE (message, nullptr);
	message->setMessageID ("Hello");
	EXPECT_STREQ (message->getMessageID (), "Hello");
	ASSERT_EQ (message->getAttributes ()->setInt ("Value", 7), kResultTrue);
	int64 value = 0;
	EXPECT_EQ (message->getAttributes ()->getInt ("Value", value), kResultTrue);
	EXPECT_EQ (value, 7);
	// createInstance hands the caller a reference, which the test must release.
	message->release ();

	IAttributeList* list = nullptr;
	TUID listId;
	memcpy (listId, IAttributeList::iid, sizeof (TUID));
	ASSERT_EQ (context->createInstance (listId, listId, reinterpret_cast<void**> (&list)),
	           kResultTrue);
	ASSERT_NE (list, nullptr);
	list->release ();
}

TEST (HostContext, RefusesOtherClasses)
{
	auto context = owned (new HostContext);
	// The output starts as non-null, so the check afterwards shows createInstance cleared it.
	void* obj = &obj;
	TUID messageId;
	TUID listId;
	memcpy (messageId, IMessage::iid, sizeof (TUID));
	memcpy (listId, IAttributeList::iid, sizeof (TUID));
	// Asking the message class for the attribute-list interface is refused.
	EXPECT_EQ (context->createInstance (messageId, listId, &obj), kResultFalse);
	EXPECT_EQ (obj, nullptr);
}

TEST (HostContext, AnswersTheRunLoopOnlyWhenItHasOne)
{
	auto loop = owned (new ManualRunLoop);
	auto with = owned (new HostContext (loop));
	auto without = owned (new HostContext);

	FUnknownPtr<Linux::IRunLoop> found (with);
	// The IRunLoop found is the loop object itself, not a wrapper.
	EXPECT_EQ (found.get (), static_cast<Linux::IRunLoop*> (loop.get ()));
	FUnknownPtr<Linux::IRunLoop> missing (without);
	EXPECT_FALSE (missing);
	// Without a run loop the context still answers IHostApplication.
	FUnknownPtr<IHostApplication> app (without);
	EXPECT_TRUE (app);
}

} // namespace
} // namespace host
} // namespace ozu
