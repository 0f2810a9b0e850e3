// The Vorn bundle under test, loaded through our host.
#pragma once

#include "host/module.h"
#include "residentmodule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace moduletest
{

// Loaded as a DAW loads it. It stays mapped after its ModuleExit: libraries that the view kit
// pulls in cannot be unloaded cleanly, and would report leaks at exit.
inline std::unique_ptr<ozu::host::Module> loadVorn ()
{
	std::string error;
	auto module = ozu::host::Module::load (VORN_BUNDLE_PATH, error);
	EXPECT_TRUE (module) << error;
	if (module)
		ozu::cli::keepResident (*module);
	return module;
}

} // namespace moduletest
