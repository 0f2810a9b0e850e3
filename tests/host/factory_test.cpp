// The fixture's factory as a host meets it: one shared factory while referenced, a new one with
// the same classes after the last release.
#include "host/classinfo.h"
#include "host/createinstance.h"
#include "host/module.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;

std::vector<std::string> namesOf (IPluginFactory* factory)
{
	std::vector<std::string> names;
	for (const auto& c : listClasses (factory))
		names.push_back (c.cidString () + " " + c.name);
	return names;
}

class FixtureFactory : public ::testing::Test
{
protected:
	void SetUp () override
	{
		module = Module::load (FIXTURE_BUNDLE, error);
		ASSERT_TRUE (module) << error;
		classes = namesOf (module->factory ());
		module->dropFactory (); // from here on the test holds every reference
	}
	std::string error;
	std::unique_ptr<Module> module;
	std::vector<std::string> classes;
};

TEST_F (FixtureFactory, IsSharedWithOneMoreReferencePerCall)
{
	auto get = module->getPluginFactory ();
	IPluginFactory* first = get ();
	IPluginFactory* second = get ();
	IPluginFactory* third = get ();
	ASSERT_NE (first, nullptr);
	EXPECT_EQ (second, first);
	EXPECT_EQ (third, first);
	EXPECT_EQ (first->addRef (), 4u);
	EXPECT_EQ (first->release (), 3u);

	EXPECT_EQ (first->release (), 2u);
	EXPECT_EQ (first->release (), 1u);
	EXPECT_EQ (first->release (), 0u); // the third release destroys it
}

TEST_F (FixtureFactory, IsRecreatedWithTheSameClassesAfterTheLastRelease)
{
	auto get = module->getPluginFactory ();
	IPluginFactory* first = get ();
	ASSERT_EQ (first->release (), 0u);

	IPluginFactory* again = get ();
	ASSERT_NE (again, nullptr);
	EXPECT_EQ (namesOf (again), classes);
	EXPECT_EQ (again->addRef (), 2u); // a fresh factory: the caller's reference and this one
	again->release ();
	EXPECT_EQ (again->release (), 0u);

	// And once more: each new factory registers the classes once, in the same order.
	IPluginFactory* third = get ();
	EXPECT_EQ (namesOf (third), classes);
	EXPECT_EQ (third->release (), 0u);
}

TEST_F (FixtureFactory, CreatesBothComponents)
{
	auto get = module->getPluginFactory ();
	IPtr<IPluginFactory> factory = owned (get ());
	auto list = listClasses (factory);
	ASSERT_EQ (list.size (), 2u);

	auto processor = createInstance<Vst::IComponent> (factory, list[0].cid);
	ASSERT_TRUE (processor);
	FUnknownPtr<Vst::IAudioProcessor> audio (processor);
	EXPECT_TRUE (audio);
	TUID controllerId{};
	EXPECT_EQ (processor->getControllerClassId (controllerId), kResultTrue);
	EXPECT_TRUE (FUnknownPrivate::iidEqual (controllerId, list[1].cid));

	auto controller = createInstance<Vst::IEditController> (factory, list[1].cid);
	EXPECT_TRUE (controller);
	// Asking a class for an interface it lacks gives nothing.
	EXPECT_FALSE (createInstance<Vst::IEditController> (factory, list[0].cid));
	TUID unknown{1, 2, 3};
	EXPECT_FALSE (createInstance<Vst::IComponent> (factory, unknown));
}

} // namespace
} // namespace host
} // namespace ozu
