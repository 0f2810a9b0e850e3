// The Vorn bundle under test, loaded through our host.
#pragma once

#include "host/module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace moduletest
{

// Loaded as a DAW loads it.
inline std::unique_ptr<ozu::host::Module> loadVorn ()
{
	std::string error;
	auto module = ozu::host::Module::load (VORN_BUNDLE_PATH, error);
	EXPECT_TRUE (module) << error;
	return module;
}

} // namespace moduletest
