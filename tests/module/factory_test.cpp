// The plug-in factory as a host obtains it: GetPluginFactory of the loaded module.
#include "host/module.h"
#include "vornmodule.h"

#include "version.h"
#include "vornids.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace
{

// Holds the values the factory should report for one class. Its fields fill expectedInfo2 and feed
// the field-by-field checks.
struct ExpectedClass
{
	const FUID* cid;
	const char* category;
	const char* name;
	uint32 classFlags;
	const char* subCategories;
};

// The order matters: index 0 must be the processor and index 1 the controller. The controller
// reports no class flags and an empty sub-category text.
const ExpectedClass kExpectedClasses[] = {
    {&ozu::kProcessorUID, "Audio Module Class", "Vorn", Vst::kDistributable, "Fx"},
    {&ozu::kControllerUID, "Component Controller Class", "VornController", 0, ""},
};

// The record the factory should hold, built the way a host compares it: every byte, the zero
// padding behind each text included.
PClassInfo2 expectedInfo2 (const ExpectedClass& e)
{
	PClassInfo2 info; // all zero bytes
	e.cid->toTUID (info.cid);
	info.cardinality = PClassInfo::kManyInstances;
	// Each strcpy stops at the text's terminator, so the rest of every array keeps the zero bytes
	// that the memcmp checks compare.
	std::strcpy (info.category, e.category);
	std::strcpy (info.name, e.name);
	info.classFlags = e.classFlags;
	std::strcpy (info.subCategories, e.subCategories);
	// The version and SDK text are fixed here, and moduleinfo_test expects the same values in
	// moduleinfo.json.
	std::strcpy (info.version, "0.4.0.0");
	std::strcpy (info.sdkVersion, "VST 3.7.7");
	return info;
}

// Reads the char16 text up to its zero terminator, so a fixed-size array compares only by its
// contents.
std::u16string wide (const char16* text)
{
	return std::u16string (reinterpret_cast<const char16_t*> (text));
}
std::u16string wide (const char* text)
{
	// Widens each byte to one char16_t. This gives the right result only for ASCII text, which is
	// all the expected names hold.
	return std::u16string (text, text + std::strlen (text));
}

class FactoryTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		module = moduletest::loadVorn ();
		ASSERT_TRUE (module);
	}

	// Drops the loader's reference, so that the module holds no factory and the test counts
	// every reference itself.
	ozu::host::Module::GetFactoryFunc freshStart ()
	{
		// Once the module holds no reference, each call of the returned function adds exactly one
		// reference, and the test accounts for every one.
		module->dropFactory ();
		return module->getPluginFactory ();
	}

	std::unique_ptr<ozu::host::Module> module;
};

TEST_F (FactoryTest, EveryCallHandsOutTheSameFactoryWithOneMoreReference)
{
	auto getFactory = freshStart ();
	IPluginFactory* first = getFactory ();
	IPluginFactory* second = getFactory ();
	IPluginFactory* third = getFactory ();
	ASSERT_NE (first, nullptr);
	EXPECT_EQ (second, first);
	EXPECT_EQ (third, first);

	// Three references: the third release destroys it.
	EXPECT_EQ (first->release (), 2u);
	EXPECT_EQ (first->release (), 1u);
	EXPECT_EQ (first->release (), 0u);
}

TEST_F (FactoryTest, AfterTheLastReleaseTheNextCallBuildsANewFactoryWithTheSameClasses)
{
	auto getFactory = freshStart ();
	IPluginFactory* old = getFactory ();
	// Zero means this was the only reference and the factory is gone, so the next call has to
	// build a new one.
	ASSERT_EQ (old->release (), 0u);

	IPluginFactory* renewed = getFactory ();
	ASSERT_NE (renewed, nullptr);
	ASSERT_EQ (renewed->countClasses (), 2);
	for (int32 i = 0; i < 2; ++i)
	{
		PClassInfo2 info;
		ASSERT_EQ (FUnknownPtr<IPluginFactory2> (renewed)->getClassInfo2 (i, &info), kResultOk);
		const PClassInfo2 expected = expectedInfo2 (kExpectedClasses[i]);
		// The whole record is compared byte for byte, so stale bytes left in the rebuilt factory's
		// texts would fail the check.
		EXPECT_EQ (std::memcmp (&info, &expected, sizeof (info)), 0) << "class " << i;
	}
	// A new factory: it holds only this call's reference.
	EXPECT_EQ (renewed->release (), 0u);
}

TEST_F (FactoryTest, ReferencesMayBeTakenAndDroppedFromSeveralThreads)
{
	auto getFactory = freshStart ();
	// Making the first call before any thread starts means the threads only add and drop
	// references to a factory that already exists.
	IPluginFactory* factory = getFactory (); // the first call comes alone
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; ++t)
		threads.emplace_back (
		    [&]
		    {
			    for (int i = 0; i < 2000; ++i)
			    {
				    IPluginFactory* again = getFactory ();
				    EXPECT_EQ (again, factory);
				    again->release ();
			    }
		    });
	for (auto& t : threads)
		t.join ();
	// After 4 × 2000 balanced get and release pairs, only the first reference should remain, so
	// this release has to reach zero.
	EXPECT_EQ (factory->release (), 0u);
}

TEST_F (FactoryTest, FactoryInfoNamesTheMakerAndOffersUnicode)
{
	PFactoryInfo info;
	ASSERT_EQ (module->factory ()->getFactoryInfo (&info), kResultOk);
	EXPECT_STREQ (info.vendor, "tovrin");
	EXPECT_STREQ (info.url, stringCompanyWeb);
	EXPECT_STREQ (info.email, stringCompanyEmail);
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
	// Checks the raw value as well as the named constant, so a change of the constant in the SDK
	// headers would not go unnoticed.
	EXPECT_EQ (info.flags, 16);
}

TEST_F (FactoryTest, ListsTheProcessorThenTheControllerFieldByField)
{
	IPluginFactory* factory = module->factory ();
	FUnknownPtr<IPluginFactory2> factory2 (factory);
	FUnknownPtr<IPluginFactory3> factory3 (factory);
	ASSERT_TRUE (factory2);
	ASSERT_TRUE (factory3);
	ASSERT_EQ (factory->countClasses (), 2);

	for (int32 i = 0; i < 2; ++i)
	{
		SCOPED_TRACE ("class " + std::to_string (i));
		const ExpectedClass& e = kExpectedClasses[i];
		const PClassInfo2 expected = expectedInfo2 (e);

		PClassInfo2 info2;
		ASSERT_EQ (factory2->getClassInfo2 (i, &info2), kResultOk);
		EXPECT_TRUE (FUID::fromTUID (info2.cid) == *e.cid);
		EXPECT_EQ (info2.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (info2.category, e.category);
		EXPECT_STREQ (info2.name, e.name);
		EXPECT_EQ (info2.classFlags, e.classFlags);
		EXPECT_STREQ (info2.subCategories, e.subCategories);
		// The classes report no vendor of their own. moduleinfo_test expects moduleinfo.json to
		// list the factory's vendor in its place.
		EXPECT_STREQ (info2.vendor, "");
		EXPECT_STREQ (info2.version, "0.4.0.0");
		EXPECT_STREQ (info2.sdkVersion, "VST 3.7.7");
		EXPECT_EQ (std::memcmp (&info2, &expected, sizeof (info2)), 0) << "zero padding";

		PClassInfo info;
		ASSERT_EQ (factory->getClassInfo (i, &info), kResultOk);
		EXPECT_EQ (std::memcmp (info.cid, expected.cid, sizeof (TUID)), 0);
		EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (info.category, e.category);
		EXPECT_STREQ (info.name, e.name);

		PClassInfoW infoW;
		ASSERT_EQ (factory3->getClassInfoUnicode (i, &infoW), kResultOk);
		EXPECT_EQ (std::memcmp (infoW.cid, expected.cid, sizeof (TUID)), 0);
		EXPECT_EQ (infoW.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ (infoW.category, e.category);
		EXPECT_EQ (wide (infoW.name), wide (e.name));
		EXPECT_EQ (infoW.classFlags, e.classFlags);
		EXPECT_STREQ (infoW.subCategories, e.subCategories);
		EXPECT_EQ (wide (infoW.vendor), u"");
		EXPECT_EQ (wide (infoW.version), u"0.4.0.0");
		EXPECT_EQ (wide (infoW.sdkVersion), u"VST 3.7.7");
	}

	PClassInfo2 beyond;
	// There are only two classes, so index 2 lies past the end and must be rejected rather than
	// filled in.
	EXPECT_EQ (factory2->getClassInfo2 (2, &beyond), kInvalidArgument);
}

TEST_F (FactoryTest, CreatesEachComponentByItsClassId)
{
	IPluginFactory* factory = module->factory ();
	const TUID processorCid = INLINE_UID_FROM_FUID (ozu::kProcessorUID);
	const TUID controllerCid = INLINE_UID_FROM_FUID (ozu::kControllerUID);

	void* obj = nullptr;
	ASSERT_EQ (factory->createInstance (processorCid, Vst::IComponent::iid, &obj), kResultOk);
	// owned takes over the reference that createInstance handed out, so the instance is released
	// when the test ends.
	IPtr<Vst::IComponent> processor = owned (static_cast<Vst::IComponent*> (obj));
	EXPECT_TRUE (FUnknownPtr<Vst::IAudioProcessor> (processor));
	EXPECT_FALSE (FUnknownPtr<Vst::IEditController> (processor));
	TUID named{};
	ASSERT_EQ (processor->getControllerClassId (named), kResultOk);
	EXPECT_TRUE (FUID::fromTUID (named) == ozu::kControllerUID);

	obj = nullptr;
	ASSERT_EQ (factory->createInstance (controllerCid, Vst::IEditController::iid, &obj), kResultOk);
	IPtr<Vst::IEditController> controller = owned (static_cast<Vst::IEditController*> (obj));
	EXPECT_FALSE (FUnknownPtr<Vst::IAudioProcessor> (controller));

	// The processor is no controller, and an unknown class is nothing at all.
	obj = reinterpret_cast<void*> (0x1);
	// Only failure is required here, not a particular result code. An unknown class id, by
	// contrast, must answer exactly kNoInterface.
	EXPECT_NE (factory->createInstance (processorCid, Vst::IEditController::iid, &obj), kResultOk);
	EXPECT_EQ (obj, nullptr);
	const TUID unknownCid = INLINE_UID (0x12345678, 0x9ABCDEF0, 0x0FEDCBA9, 0x87654321);
	obj = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (factory->createInstance (unknownCid, Vst::IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
}

} // namespace
