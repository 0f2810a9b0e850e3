// Contents/moduleinfo.json in the layout VST 3 SDK 3.7 hosts read.
#pragma once

#include "host/classinfo.h"

#include <map>
#include <string>
#include <vector>

namespace ozu
{
namespace host
{

struct Snapshot
{
	double scaleFactor;
	std::string path; // relative to the bundle folder
};
// Snapshot images per class ID (32 hex digits).
using SnapshotsByClass = std::map<std::string, std::vector<Snapshot>>;

// Contents/Resources/Snapshots/<CID>_snapshot.png (scale 1) and <CID>_snapshot_<N>x.png
// (scale N) of a bundle folder, as hosts look them up.
SnapshotsByClass findSnapshots (const std::string& bundlePath);

// `moduleName` is the bundle's name without ".vst3". Classes without a vendor of their own carry
// the factory's, as the SDK's hosting code reports them.
std::string moduleInfoJson (const std::string& moduleName, const std::string& version,
                            const FactoryInfo& factory, const std::vector<ClassInfo>& classes,
                            const SnapshotsByClass& snapshots = {});

} // namespace host
} // namespace ozu
