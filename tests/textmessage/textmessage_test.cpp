// "TextMessage" as the components read it: bounded, terminated, valid UTF-8 for any UTF-16.
#include "support/textmessages.h"
#include "textmessage.h"

#include <gtest/gtest.h>

#include <optional>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Records the text it is given and answers whatever the test sets, so a test can check both what
// receiveTextMessage passed on and that it returns the receiver's answer.
class TextReceiver : public ComponentBase
{
public:
	tresult receiveText (const char8* text) override
	{
		received = text;
		return answer;
	}
	// Stays empty until receiveText runs, which tells a receiver that was never called apart from
	// one called with empty text.
	std::optional<std::string> received;
	tresult answer{kResultOk};
};

struct TextCase
{
	const char* name;
	std::u16string sent;
	std::string received;
};

// Each case pairs the UTF-16 sent with the exact UTF-8 bytes expected. A surrogate pair survives
// as one four-byte sequence, and every lone or unmatched surrogate becomes the same three-byte
// replacement. In PairCutByTheBuffer, 255 units plus a pair exceed the 256 units copied, so only
// the high half fits and is replaced.
const TextCase kTextCases[] = {
    {"Plain", u"ducking", "ducking"},
    {"Empty", u"", ""},
    {"SurrogatePairKept", u"a\U0001F600b",
     "a\xF0\x9F\x98\x80"
     "b"},
    {"LoneHighAtTheEnd", u"ab\xD800", "ab\xEF\xBF\xBD"},
    {"LoneLowInside",
     u"a\xDC00"
     "b",
     "a\xEF\xBF\xBD"
     "b"},
    {"HighBeforeAPair", u"\xD800\xD801\xDC00", "\xEF\xBF\xBD\xF0\x90\x90\x80"},
    // The host copies 256 units and no terminator; the reader stops there.
    {"LongerThanTheBuffer", std::u16string (300, u'x'), std::string (256, 'x')},
    {"PairCutByTheBuffer", std::u16string (255, u'x') + u"\U0001F600",
     std::string (255, 'x') + "\xEF\xBF\xBD"},
};

// Lets gtest print a failing case by its name instead of its strings.
void PrintTo (const TextCase& c, std::ostream* os)
{
	*os << c.name;
}

class TextMessageText : public ::testing::TestWithParam<TextCase>
{
};

// Builds the message with textMessage, so the text reaches the reader through the SDK's
// HostMessage attribute list, truncation included.
TEST_P (TextMessageText, ReachesReceiveTextAsUtf8)
{
	auto receiver = owned (new TextReceiver);
	auto message = textMessage (GetParam ().sent);
	EXPECT_EQ (receiveTextMessage (*receiver, *message), kResultOk);
	ASSERT_TRUE (receiver->received);
	EXPECT_EQ (*receiver->received, GetParam ().received);
}

INSTANTIATE_TEST_SUITE_P (Texts, TextMessageText, ::testing::ValuesIn (kTextCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// Checks that receiveTextMessage passes the receiver's own answer on unchanged, here
// kNotImplemented.
TEST (TextMessage, ReceiveTextAnswersForTheMessage)
{
	auto receiver = owned (new TextReceiver);
	receiver->answer = kNotImplemented;
	EXPECT_EQ (receiveTextMessage (*receiver, *textMessage (u"x")), kNotImplemented);
}

// A message with no Text attribute and one with no attribute list at all must both be refused with
// kResultFalse, before receiveText is ever called.
TEST (TextMessage, NoTextIsRefusedUnread)
{
	auto receiver = owned (new TextReceiver);
	auto withoutText = owned (new HostMessage);
	withoutText->setMessageID ("TextMessage");
	EXPECT_EQ (receiveTextMessage (*receiver, *withoutText), kResultFalse);
	auto withoutAttributes = owned (new MessageWithoutAttributes);
	EXPECT_EQ (receiveTextMessage (*receiver, *withoutAttributes), kResultFalse);
	EXPECT_FALSE (receiver->received);
}

// The ID must equal "TextMessage" exactly: another case, a longer or shorter ID and an empty one
// are all rejected, as is a message with no ID.
TEST (TextMessage, KnownByItsWholeId)
{
	auto message = owned (new HostMessage);
	EXPECT_FALSE (isTextMessage (*message)); // no ID
	for (const char* id : {"textmessage", "TextMessage2", "Text", ""})
	{
		message->setMessageID (id);
		EXPECT_FALSE (isTextMessage (*message)) << id;
	}
	message->setMessageID ("TextMessage");
	EXPECT_TRUE (isTextMessage (*message));
}

} // namespace
} // namespace ozu::test
