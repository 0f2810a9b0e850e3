/*
 * Tests the attribute list and message classes through their SDK interfaces. Each value kind is
 * stored and read back under its own key. Absent keys, mismatched kinds and null keys answer false
 * and leave the outputs as checked here. Empty binaries are kept, and a string longer than the
 * caller's buffer is cut and terminated. A message's ID can be set and cleared, and its attribute
 * list is one stable object.
 */
#include "host/attributelist.h"

#include "pluginterfaces/base/smartpointer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Each test gets a fresh list; owned adopts the initial reference, so the IPtr frees the list when
// the test ends.
class Attributes : public ::testing::Test
{
protected:
	IPtr<AttributeList> list = owned (new AttributeList);
};

TEST_F (Attributes, KeepsEachKindUnderItsKey)
{
	ASSERT_EQ (list->setInt ("i", -5), kResultTrue);
	ASSERT_EQ (list->setFloat ("f", 0.25), kResultTrue);
	// The zero byte in the middle makes the binary check compare bytes, not a C string that would
	// stop at the zero.
	const char bytes[3] = {1, 0, 2};
	ASSERT_EQ (list->setBinary ("b", bytes, 3), kResultTrue);
	ASSERT_EQ (list->setString ("s", STR16 ("text")), kResultTrue);

	int64 i = 0;
	double f = 0;
	const void* data = nullptr;
	uint32 size = 0;
	TChar text[16]{};
	EXPECT_EQ (list->getInt ("i", i), kResultTrue);
	EXPECT_EQ (i, -5);
	EXPECT_EQ (list->getFloat ("f", f), kResultTrue);
	EXPECT_EQ (f, 0.25);
	EXPECT_EQ (list->getBinary ("b", data, size), kResultTrue);
	ASSERT_EQ (size, 3u);
	EXPECT_EQ (std::memcmp (data, bytes, 3), 0);
	// The size argument is in bytes, not characters: 16 TChars of two bytes each give 32.
	EXPECT_EQ (list->getString ("s", text, sizeof (text)), kResultTrue);
	EXPECT_EQ (std::u16string (reinterpret_cast<char16_t*> (text)), u"text");
}

TEST_F (Attributes, AnswersFalseForMissingKeysAndOtherKinds)
{
	list->setInt ("x", 1);
	double f = 7;
	const void* data = &f;
	uint32 size = 9;
	// A key holding an int read as a float answers false, and the output keeps its previous value
	// of 7.
	EXPECT_EQ (list->getFloat ("x", f), kResultFalse);
	EXPECT_EQ (f, 7);
	// A missing binary answers false and resets size from 9 to 0.
	EXPECT_EQ (list->getBinary ("missing", data, size), kResultFalse);
	EXPECT_EQ (size, 0u);
	int64 i = 0;
	EXPECT_EQ (list->getInt (nullptr, i), kResultFalse);
	// A null key is an invalid argument for a setter but merely false for a getter.
	EXPECT_EQ (list->setInt (nullptr, 1), kInvalidArgument);

	// Setting a key again replaces its value and kind.
	list->setFloat ("x", 2.5);
	EXPECT_EQ (list->getInt ("x", i), kResultFalse);
	EXPECT_EQ (list->getFloat ("x", f), kResultTrue);
	EXPECT_EQ (f, 2.5);
}

TEST_F (Attributes, KeepsEmptyBinaries)
{
	// Null data with size 0 is accepted as an empty binary; null data with a non-zero size is
	// rejected.
	ASSERT_EQ (list->setBinary ("empty", nullptr, 0), kResultTrue);
	const void* data = nullptr;
	uint32 size = 5;
	EXPECT_EQ (list->getBinary ("empty", data, size), kResultTrue);
	EXPECT_EQ (size, 0u);
	EXPECT_EQ (list->setBinary ("bad", nullptr, 4), kInvalidArgument);
}

TEST_F (Attributes, TruncatedStringsAreTerminated)
{
	list->setString ("s", STR16 ("longer text"));
	TChar text[5];
	// Filling with 0x7f ensures any terminator found afterwards was written by getString and not
	// left over from zeroing.
	std::memset (text, 0x7f, sizeof (text));
	// Five TChars make 10 bytes: room for the four characters "long" plus the terminator.
	EXPECT_EQ (list->getString ("s", text, sizeof (text)), kResultTrue);
	EXPECT_EQ (std::u16string (reinterpret_cast<char16_t*> (text)), u"long");
	EXPECT_EQ (list->getString ("s", text, 1), kResultFalse); // no room even for the terminator
}

TEST (Message, CarriesAnIdAndAttributes)
{
	auto message = owned (new Message);
	// A new message has no ID, and getMessageID reports that as nullptr.
	EXPECT_EQ (message->getMessageID (), nullptr);
	message->setMessageID ("Hello");
	EXPECT_STREQ (message->getMessageID (), "Hello");
	message->setMessageID (nullptr);
	EXPECT_EQ (message->getMessageID (), nullptr);
	ASSERT_NE (message->getAttributes (), nullptr);
	// Both calls return the same pointer, so attributes set through one call are seen through the
	// other.
	EXPECT_EQ (message->getAttributes (), message->getAttributes ());
	FUnknownPtr<IMessage> asMessage (message);
	EXPECT_TRUE (asMessage);
}

} // namespace
} // namespace host
} // namespace ozu
