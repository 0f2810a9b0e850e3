// Contents/moduleinfo.json in the layout VST 3 SDK 3.7 hosts read.
#pragma once

#include "host/classinfo.h"

#include <string>
#include <vector>

namespace ozu::cli
{

// `moduleName` is the bundle's name without ".vst3". Classes without a vendor of their own carry
// the factory's, as the SDK's hosting code reports them.
std::string moduleInfoJson (const std::string& moduleName, const std::string& version,
                            const host::FactoryInfo& factory,
                            const std::vector<host::ClassInfo>& classes);

} // namespace ozu::cli
