// Hosts unload a plug-in and load it again (scanning, reopening a project) in one process.
#include "host/createinstance.h"
#include "host/module.h"

#include "vornids.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace Steinberg;

namespace
{

// Each round loads the module, makes one processor and one controller, and unloads it. The inner
// scope releases both instances before unload, so unload sees no live objects.
TEST (ModuleReload, LoadsCreatesAndUnloadsAgainAndAgain)
{
	const TUID processorCid = INLINE_UID_FROM_FUID (ozu::kProcessorUID);
	const TUID controllerCid = INLINE_UID_FROM_FUID (ozu::kControllerUID);
	for (int round = 0; round < 3; ++round)
	{
		std::string error;
		auto module = ozu::host::Module::load (VORN_BUNDLE_PATH, error);
		ASSERT_TRUE (module) << error;
		{
			auto processor =
			    ozu::host::createInstance<Vst::IAudioProcessor> (module->factory (), processorCid);
			auto controller =
			    ozu::host::createInstance<Vst::IEditController> (module->factory (), controllerCid);
			EXPECT_TRUE (processor) << "round " << round;
			EXPECT_TRUE (controller) << "round " << round;
		}
		EXPECT_TRUE (module->unload ()) << "round " << round;
	}
}

TEST (ModuleReload, TheSharedObjectStaysMappedAfterItsLastUnload)
{
	std::string error;
	auto module = ozu::host::Module::load (VORN_BUNDLE_PATH, error);
	ASSERT_TRUE (module) << error;
	module->unload ();
	// Libraries it pulled in cannot be unmapped and mapped again cleanly.
	void* handle = dlopen (VORN_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD);
	EXPECT_NE (handle, nullptr);
	if (handle)
		dlclose (handle);
}

} // namespace
