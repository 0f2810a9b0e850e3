// The controller's side of the traffic between editor and processor: the scope view found while the
// editor is built, "ViewOpen" notices, "PlotEvent" blocks handed to the scope, and the scope
// settings that follow the Sync and View2 parameters.
#include "controllerhost.h"
#include "support/messagelog.h"

#include "plotblock.h"
#include "plotview.h"
#include "vornids.h"

#include "vstgui/uidescription/uiattributes.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Used to set Sync and View2 to NaN and see how the scope settings read it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();

class EditorHooksTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// The log is connected as the controller's peer, so every message the controller sends is
		// recorded.
		ASSERT_EQ (host.initialize (), kResultOk);
		ASSERT_EQ (connection ()->connect (log), kResultOk);
	}
	void TearDown () override
	{
		// Disconnect, then close the editor so plotView is cleared, then release the two views
		// created with new, and terminate last.
		connection ()->disconnect (log);
		vorn ()->willClose (nullptr);
		scope->forget ();
		other->forget ();
		host.controller->terminate ();
	}

	// host.controller was obtained from VornController::createInstance, so the object is a
	// VornController.
	VornController* vorn () const { return static_cast<VornController*> (host.controller.get ()); }
	IPtr<IConnectionPoint> connection () const
	{
		return FUnknownPtr<IConnectionPoint> (host.controller);
	}
	// Passes the view with empty attributes and no description or editor, as the tests need only
	// the view itself.
	VSTGUI::CView* verify (VSTGUI::CView* view)
	{
		return vorn ()->verifyView (view, VSTGUI::UIAttributes (), nullptr, nullptr);
	}
	// The "ViewOpenState" bytes of the "ViewOpen" messages the processor's side received.
	std::vector<std::vector<uint8_t>> viewOpenStates () const
	{
		// Returns one byte vector per message, in the order they were sent.
		return log->binaries (kViewOpenMsgId, kViewOpenStateAttrId);
	}

	ControllerHost host;
	IPtr<MessageLog> log = owned (new MessageLog);
	// Created with new and released with forget() in TearDown.
	PlotView* scope = new PlotView (VSTGUI::CRect (0, 0, 460, 150));
	VSTGUI::CView* other = new VSTGUI::CView (VSTGUI::CRect (0, 0, 10, 10));
};

using Bytes = std::vector<std::vector<uint8_t>>;

TEST_F (EditorHooksTest, OneViewOpenPerScopeViewAndOneClosedPerClosing)
{
	// Other views come back unchanged.
	EXPECT_EQ (verify (other), other);
	EXPECT_TRUE (log->ids ().empty ()); // other views pass without a word
	EXPECT_EQ (vorn ()->plotView, nullptr);

	EXPECT_EQ (verify (scope), scope);
	EXPECT_EQ (vorn ()->plotView, scope);
	// Showing the scope sends one ViewOpen holding the single byte 1.
	EXPECT_EQ (viewOpenStates (), (Bytes{{1}}));

	vorn ()->willClose (nullptr);
	EXPECT_EQ (vorn ()->plotView, nullptr);
	// Closing clears plotView and sends a ViewOpen holding 0.
	EXPECT_EQ (viewOpenStates (), (Bytes{{1}, {0}}));

	// An editor that built no scope view still says it closes.
	verify (other);
	// willClose sends 0 even though no scope view was verified.
	vorn ()->willClose (nullptr);
	EXPECT_EQ (viewOpenStates (), (Bytes{{1}, {0}, {0}}));
	// Every message sent so far is a ViewOpen, three in all.
	EXPECT_EQ (log->ids (), (std::vector<std::string>{"ViewOpen", "ViewOpen", "ViewOpen"}));
}

TEST_F (EditorHooksTest, WithoutAHostContextNothingIsSentButTheScopeIsStillSetUp)
{
	auto bare = Steinberg::owned (new VornController);
	// A controller with no host context still initializes.
	ASSERT_EQ (bare->initialize (nullptr), kResultOk);
	bare->connect (log);
	// The scope is still verified and stored as plotView, but no ViewOpen reaches the log.
	EXPECT_EQ (bare->verifyView (scope, VSTGUI::UIAttributes (), nullptr, nullptr), scope);
	EXPECT_EQ (bare->plotView, scope);
	bare->willClose (nullptr);
	EXPECT_TRUE (log->ids ().empty ());
	bare->disconnect (log);
	bare->terminate ();
}

struct ScopeSettingsCase
{
	const char* name;
	// Normalized values written to the Sync and View2 parameters before verify.
	double sync, view2;
	bool expectedSync, expectedView2;
};

class ScopeSettingsAtVerify : public EditorHooksTest,
                              public ::testing::WithParamInterface<ScopeSettingsCase>
{
};

TEST_P (ScopeSettingsAtVerify, FollowTheParametersNonZero)
{
	const auto& c = GetParam ();
	host.controller->setParamNormalized (kSyncId, c.sync);
	host.controller->setParamNormalized (kView2Id, c.view2);
	// Starting the flags at the opposite of the expected values shows that verify wrote them.
	scope->sync = !c.expectedSync;
	scope->view2 = !c.expectedView2;
	verify (scope);
	EXPECT_EQ (scope->sync, c.expectedSync);
	EXPECT_EQ (scope->view2, c.expectedView2);
}

INSTANTIATE_TEST_SUITE_P (Values, ScopeSettingsAtVerify,
                          ::testing::Values (ScopeSettingsCase{"defaults", 1.0, 0.0, true, false},
                                             ScopeSettingsCase{"swapped", 0.0, 1.0, false, true},
                                             ScopeSettingsCase{"anyNonZero", 0.3, 0.01, true,
                                                               true}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (EditorHooksTest, SyncAndView2ReachTheShownScope)
{
	// Before the scope is shown only the parameters change.
	host.controller->setParamNormalized (kView2Id, 1.0);
	// The scope is not yet the controller's plotView, so the parameter change does not reach it.
	EXPECT_FALSE (scope->view2);
	verify (scope);
	EXPECT_TRUE (scope->view2);

	struct Step
	{
		ParamID id;
		double value;
		bool sync, view2;
	};
	// Each step leaves the flags given: NaN turns View2 off after it was on, 5.0 turns Sync on,
	// and Gain changes leave both flags as they were.
	for (const Step& s : {Step{kView2Id, 0.0, true, false}, Step{kView2Id, 0.3, true, true},
	                      Step{kSyncId, 0.0, false, true}, Step{kSyncId, kNaN, false, true},
	                      Step{kSyncId, 5.0, true, true}, Step{kView2Id, kNaN, true, false},
	                      Step{kGainId, 0.0, true, false}, Step{kGainId, 1.0, true, false}})
	{
		SCOPED_TRACE (std::to_string (s.id) + " = " + std::to_string (s.value));
		// Every known ID returns kResultOk, even for NaN and 5.0.
		EXPECT_EQ (host.controller->setParamNormalized (s.id, s.value), kResultOk);
		EXPECT_EQ (scope->sync, s.sync);
		EXPECT_EQ (scope->view2, s.view2);
	}
	host.controller->setParamNormalized (kView2Id, 0.3);
	// The parameter keeps 0.3 and is not rounded to 0 or 1, even though the scope only stores a
	// flag.
	EXPECT_EQ (host.controller->getParamNormalized (kView2Id), 0.3); // the value as given
	// An unknown ID returns kResultFalse.
	EXPECT_EQ (host.controller->setParamNormalized (999, 1.0), kResultFalse);

	vorn ()->willClose (nullptr);
	host.controller->setParamNormalized (kView2Id, 0.0);
	// After willClose the scope keeps view2 true although the parameter went to 0.
	EXPECT_TRUE (scope->view2); // a closed scope is no longer written
}

// A "PlotEvent" message that counts how often its attributes are asked for.
class CountingMessage : public ozu::host::RefCounted<IMessage>
{
public:
	// Keeps the id pointer and the attribute list as given, without copying the string or holding
	// a reference to the list.
	explicit CountingMessage (const char* id, IAttributeList* attributes = nullptr)
	    : id (id), attributes (attributes)
	{
	}
	FIDString PLUGIN_API getMessageID () override { return id; }
	// Ignores new IDs, so the ID set at construction stays for the message's life.
	void PLUGIN_API setMessageID (FIDString) override {}
	IAttributeList* PLUGIN_API getAttributes () override
	{
		// Counts every call, so a test can show a message was dropped without its attributes ever
		// being read.
		++attributeReads;
		return attributes;
	}
	int attributeReads{0};

private:
	const char* id;
	IAttributeList* attributes;
};

TEST_F (EditorHooksTest, MessagesOtherThanPlotEventGoToTheBase)
{
	// A null message returns kInvalidArgument.
	EXPECT_EQ (vorn ()->notify (nullptr), kInvalidArgument);
	// IDs that differ from "PlotEvent" in case, length or suffix, and "ViewOpen", must get
	// whatever ComponentBase::notify returns, so only the exact ID is handled here.
	for (const char* id : {"Foo", "plotevent", "PlotEvent2", "PlotEven", "ViewOpen"})
	{
		SCOPED_TRACE (id);
		auto message = owned (new CountingMessage (id, nullptr));
		const tresult base = vorn ()->ComponentBase::notify (message);
		EXPECT_EQ (vorn ()->notify (message), base);
	}
	// A message with a null ID also goes to the base.
	auto noId = owned (new CountingMessage (nullptr, nullptr));
	EXPECT_EQ (vorn ()->notify (noId), vorn ()->ComponentBase::notify (noId));
}

TEST_F (EditorHooksTest, PlotEventWithoutAShownScopeIsDroppedUnread)
{
	auto message = owned (new CountingMessage (kPlotEventMsgId));
	// With no scope shown, the message is accepted but its attributes are never read.
	EXPECT_EQ (vorn ()->notify (message), kResultOk);
	EXPECT_EQ (message->attributeReads, 0);

	// Without an attribute list, or without "Data", a shown scope gets nothing either.
	verify (scope);
	// A shown scope and a message with a null attribute list still returns kResultOk.
	EXPECT_EQ (vorn ()->notify (message), kResultOk);
	// A message from allocateMessage has an attribute list but no "Data" entry.
	IPtr<IMessage> empty = owned (vorn ()->allocateMessage ());
	ASSERT_TRUE (empty);
	empty->setMessageID (kPlotEventMsgId);
	EXPECT_EQ (vorn ()->notify (empty), kResultOk);
	// Neither message added anything to the scope.
	EXPECT_EQ (scope->getAccumulatedCount (), 0u);
}

// A plot block as the processor lays it out: header, then channel-major records.
std::vector<uint8_t> plotBlock (int64_t channels, int64_t samples, size_t recordsPresent)
{
	// recordsPresent is separate from channels × samples, so a block can claim more records than
	// it holds.
	std::vector<uint8_t> block (kPlotHeaderSize + kPlotRecordSize * recordsPresent);
	const PlotHeader header{48000, channels, samples};
	// The header is copied as raw bytes in the host's own layout.
	std::memcpy (block.data (), &header, sizeof (header));
	for (size_t r = 0; r < recordsPresent; ++r)
	{
		// Every record is the same; only the block's size and header matter to the cases.
		const PlotRecord record{0.5f, 0.25f, 0.75f, 0.375f, 0.f};
		std::memcpy (block.data () + kPlotHeaderSize + r * kPlotRecordSize, &record,
		             sizeof (record));
	}
	return block;
}

struct BlockCase
{
	const char* name;
	std::vector<uint8_t> block;
	bool handedOn;
};

std::vector<uint8_t> cut (std::vector<uint8_t> block, size_t size)
{
	// Shortens the block, or pads it with zero bytes when size is larger.
	block.resize (size);
	return block;
}

std::vector<BlockCase> blockCases ()
{
	// kBig is 2^32: kBig·kBig is 2^64, which wraps to 0 in 64 bits, and (kBig + 1)·kBig wraps to
	// 2^32.
	constexpr int64_t kBig = int64_t{1} << 32;
	return {
	    {"empty", {}, false},
	    {"shorterThanItsHeader", cut (plotBlock (1, 1, 1), 23), false},
	    {"negativeChannels", plotBlock (-1, 4, 8), false},
	    {"negativeSamples", plotBlock (2, -4, 8), false},
	    {"productOverflows64Bits", plotBlock (kBig, kBig, 4), false},
	    {"productOverflowsToASmallNumber", plotBlock (kBig + 1, kBig, 4), false},
	    {"hugeChannelCount", plotBlock (INT64_MAX, 2, 4), false},
	    {"oneRecordMissing", plotBlock (2, 64, 127), false},
	    {"partOfTheLastRecordMissing", cut (plotBlock (2, 64, 128), 24 + 20 * 128 - 1), false},
	    {"complete", plotBlock (2, 64, 128), true},
	    {"completeWithTrailingBytes", cut (plotBlock (2, 64, 128), 24 + 20 * 128 + 7), true},
	    {"noChannels", plotBlock (0, INT64_MAX, 0), true},
	};
}

class PlotEventBlocks : public EditorHooksTest, public ::testing::WithParamInterface<BlockCase>
{
};

TEST_P (PlotEventBlocks, ReachTheScopeOnlyWhenWhole)
{
	const auto& c = GetParam ();
	verify (scope);
	IPtr<IMessage> message = owned (vorn ()->allocateMessage ());
	ASSERT_TRUE (message);
	message->setMessageID (kPlotEventMsgId);
	// The block is stored under the data attribute of a real message from the controller's
	// allocator.
	ASSERT_EQ (message->getAttributes ()->setBinary (kPlotDataAttrId, c.block.data (),
	                                                 static_cast<uint32> (c.block.size ())),
	           kResultOk);
	// A fresh scope's context is empty; the first block it folds replaces it with a sized one.
	const auto contextBefore = scope->getContext ();
	EXPECT_EQ (vorn ()->notify (message), kResultOk);
	// The context changes exactly when the block was handed to the scope.
	EXPECT_EQ (scope->getContext () != contextBefore, c.handedOn);
}

INSTANTIATE_TEST_SUITE_P (Blocks, PlotEventBlocks, ::testing::ValuesIn (blockCases ()),
                          [] (const auto& info) { return std::string (info.param.name); });

} // namespace
} // namespace ozu::test
