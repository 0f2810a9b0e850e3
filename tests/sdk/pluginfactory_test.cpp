// CPluginFactory: class records kept as copies in call order, lookups, creation, the module-wide
// factory pointer.
#include "public.sdk/source/main/pluginfactory.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Steinberg
{
namespace
{

// An object that counts the live instances of its kind.
struct Counted : FObject
{
	// Shared by every test in this file. A test that creates objects must release them all, since
	// the later tests expect it back at 0.
	static int alive;
	Counted () { ++alive; }
	~Counted () override { --alive; }
};
int Counted::alive = 0;

// Has the create-function shape the factory calls. A non-null context is taken as an int counter
// and incremented, so a test can count the factory's calls. The new object comes back as FUnknown
// through its FObject base.
FUnknown* createCounted (void* context)
{
	if (context)
		++*static_cast<int*> (context);
	return static_cast<FObject*> (new Counted);
}

// Three distinct class IDs; kThird is never registered and stands for an unknown class.
const TUID kFirst = INLINE_UID (1, 2, 3, 4);
const TUID kSecond = INLINE_UID (5, 6, 7, 8);
const TUID kThird = INLINE_UID (9, 10, 11, 12);

// owned adopts the creation reference, so the returned IPtr holds the only one, and the factory
// goes when the IPtr does.
IPtr<CPluginFactory> makeFactory ()
{
	PFactoryInfo info ("vendor", "https://example.invalid", "mailto:x@example.invalid",
	                   PFactoryInfo::kUnicode);
	return owned (new CPluginFactory (info));
}

TEST (CPluginFactory, KeepsCopiesOfTheRecordsInCallOrder)
{
	auto factory = makeFactory ();
	// The vendor is given as null and reads back as an empty string.
	PClassInfo2 first (kFirst, PClassInfo::kManyInstances, "Audio Module Class", "First",
	                   Vst::kDistributable, "Fx", nullptr, "1.0", "VST 3.7.7");
	// A plain record with cardinality 1; asked for through getClassInfo2 it comes back with empty
	// extended fields.
	PClassInfo second (kSecond, 1, "Component Controller Class", "Second");
	ASSERT_TRUE (factory->registerClass (&first, createCounted));
	ASSERT_TRUE (factory->registerClass (&second, createCounted));
	// Changing the caller's records afterwards changes nothing in the factory.
	strcpy (first.name, "Changed");
	// Changed after registration: the expectations below still see the original values, so
	// registerClass must have copied the records.
	first.classFlags = 0;
	strcpy (second.name, "Changed");

	ASSERT_EQ (factory->countClasses (), 2);
	PClassInfo2 info2;
	// Index 0 is the first class registered.
	ASSERT_EQ (factory->getClassInfo2 (0, &info2), kResultOk);
	EXPECT_STREQ (info2.name, "First");
	EXPECT_STREQ (info2.category, "Audio Module Class");
	EXPECT_STREQ (info2.subCategories, "Fx");
	EXPECT_STREQ (info2.vendor, "");
	EXPECT_STREQ (info2.version, "1.0");
	EXPECT_STREQ (info2.sdkVersion, "VST 3.7.7");
	EXPECT_EQ (info2.classFlags, static_cast<uint32> (Vst::kDistributable));
	EXPECT_EQ (info2.cardinality, PClassInfo::kManyInstances);
	EXPECT_EQ (memcmp (info2.cid, kFirst, sizeof (TUID)), 0);

	PClassInfo info;
	ASSERT_EQ (factory->getClassInfo (1, &info), kResultOk);
	EXPECT_STREQ (info.name, "Second");
	EXPECT_EQ (memcmp (info.cid, kSecond, sizeof (TUID)), 0);
	ASSERT_EQ (factory->getClassInfo2 (1, &info2), kResultOk);
	EXPECT_STREQ (info2.name, "Second");
	EXPECT_STREQ (info2.subCategories, "");

	PClassInfoW infoW;
	ASSERT_EQ (factory->getClassInfoUnicode (0, &infoW), kResultOk);
	char8 name[64]{};
	// The Unicode record's name is UTF-16, so it is converted to ASCII before comparing; category
	// stays 8-bit and is compared directly.
	UString (infoW.name, 64).toAscii (name, 64);
	EXPECT_STREQ (name, "First");
	EXPECT_STREQ (infoW.category, "Audio Module Class");
	EXPECT_EQ (infoW.classFlags, static_cast<uint32> (Vst::kDistributable));
}

TEST (CPluginFactory, RefusesIncompleteRegistrations)
{
	auto factory = makeFactory ();
	PClassInfo2 info (kFirst, 1, "c", "n", 0, "", nullptr, "", "");
	EXPECT_FALSE (factory->registerClass (&info, nullptr));
	// The cast selects the PClassInfo2 overload with a null record.
	EXPECT_FALSE (factory->registerClass (static_cast<PClassInfo2*> (nullptr), createCounted));
	EXPECT_EQ (factory->countClasses (), 0);
}

TEST (CPluginFactory, AnswersIndexesOutOfRangeWithInvalidArgument)
{
	auto factory = makeFactory ();
	PClassInfo2 info (kFirst, 1, "c", "n", 0, "", nullptr, "", "");
	factory->registerClass (&info, createCounted);
	PClassInfo plain;
	PClassInfo2 info2;
	PClassInfoW infoW;
	// -1 is below the range, 1 is one past the single registered class, 100 is far past; every
	// getter answers kInvalidArgument for each.
	for (int32 index : {-1, 1, 100})
	{
		EXPECT_EQ (factory->getClassInfo (index, &plain), kInvalidArgument);
		EXPECT_EQ (factory->getClassInfo2 (index, &info2), kInvalidArgument);
		EXPECT_EQ (factory->getClassInfoUnicode (index, &infoW), kInvalidArgument);
	}
}

TEST (CPluginFactory, GivesItsFactoryInfo)
{
	auto factory = makeFactory ();
	PFactoryInfo info;
	ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
	EXPECT_STREQ (info.vendor, "vendor");
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

TEST (CPluginFactory, CreatesThroughTheCreateFunctionWithItsContext)
{
	auto factory = makeFactory ();
	int calls = 0;
	PClassInfo2 info (kFirst, 1, "c", "n", 0, "", nullptr, "", "");
	// The address of `calls` is the context passed to createCounted on each creation.
	factory->registerClass (&info, createCounted, &calls);

	FUnknown* obj = nullptr;
	ASSERT_EQ (factory->createInstance (kFirst, FUnknown::iid, reinterpret_cast<void**> (&obj)),
	           kResultOk);
	ASSERT_NE (obj, nullptr);
	EXPECT_EQ (calls, 1);
	EXPECT_EQ (Counted::alive, 1);
	// The creation reference was handed back: the caller's is the only one.
	EXPECT_EQ (obj->release (), 0u);
	EXPECT_EQ (Counted::alive, 0);
}

TEST (CPluginFactory, RefusesUnknownClassesAndInterfaces)
{
	auto factory = makeFactory ();
	PClassInfo2 info (kFirst, 1, "c", "n", 0, "", nullptr, "", "");
	factory->registerClass (&info, createCounted);

	// Starts non-null, its own address, so the checks can see that the factory writes null on
	// refusal.
	void* obj = &obj;
	EXPECT_EQ (factory->createInstance (kThird, FUnknown::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
	obj = &obj;
	// The class is known but a Counted does not answer IComponent, so the object made for it must
	// be released.
	EXPECT_EQ (factory->createInstance (kFirst, Vst::IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
	EXPECT_EQ (Counted::alive, 0); // the object made for the refused interface is gone
}

TEST (CPluginFactory, AnswersItsThreeFactoryInterfaces)
{
	auto factory = makeFactory ();
	// Each successful answer carries a reference, which the loop releases again.
	for (const auto* iid :
	     {&IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid, &FUnknown::iid})
	{
		void* obj = nullptr;
		EXPECT_EQ (factory->queryInterface (*iid, &obj), kResultOk);
		ASSERT_NE (obj, nullptr);
		static_cast<FUnknown*> (obj)->release ();
	}
	void* obj = &obj;
	EXPECT_EQ (factory->queryInterface (Vst::IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ (obj, nullptr);
}

TEST (CPluginFactory, TheLastReleaseDestroysItAndClearsTheModulePointer)
{
	PFactoryInfo info ("v", "u", "e", 0);
	// Starts with one reference from new; addRef makes it 2.
	gPluginFactory = new CPluginFactory (info);
	gPluginFactory->addRef ();
	// Down to 1: the module pointer is still set.
	EXPECT_EQ (gPluginFactory->release (), 1u);
	EXPECT_NE (gPluginFactory, nullptr);
	EXPECT_EQ (gPluginFactory->release (), 0u);
	EXPECT_EQ (gPluginFactory, nullptr);

	// A factory that is not the module's leaves the pointer alone.
	auto moduleFactory = new CPluginFactory (info);
	gPluginFactory = moduleFactory;
	// A temporary factory made and released within the statement; its destruction must leave the
	// module pointer as it is.
	makeFactory ();
	EXPECT_EQ (gPluginFactory, moduleFactory);
	// Drops its only reference: destroying the module's factory clears the pointer.
	moduleFactory->release ();
	EXPECT_EQ (gPluginFactory, nullptr);
}

} // namespace
} // namespace Steinberg
