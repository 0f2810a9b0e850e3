// Which snapshot images the moduleinfo tool lists for a bundle.
#include "host/moduleinfojson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

namespace fs = std::filesystem;

TEST (Snapshots, FoundByClassIdAndScaleFactorInTheBundlesSnapshotFolder)
{
	// mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's path.
	char pattern[] = "/tmp/vorn-snapshots-XXXXXX";
	ASSERT_NE (mkdtemp (pattern), nullptr);
	const fs::path bundle = fs::path (pattern) / "X.vst3";
	// The bundle itself is only a folder tree; create_directories also makes X.vst3.
	const fs::path folder = bundle / "Contents/Resources/Snapshots";
	fs::create_directories (folder);
	// A class ID written as 32 hex characters, used as the file-name prefix.
	const std::string cid = "6F7A75566F726E508D1B4C3A2E9F0A11";
	// Of the six files, only two have this ID followed by "_snapshot" and a .png ending that is
	// either plain or a numeric "_<n>x" scale; the others must be skipped.
	const std::vector<std::string> names{
	    cid + "_snapshot_2.0x.png", cid + "_snapshot.png", "notes.png",
	    cid + "_snapshot_big.png",  cid + "_snapshot.jpg", "ABC_snapshot.png"};
	for (const auto& name : names)
		std::ofstream (folder / name) << "png";

	const auto found = ozu::host::findSnapshots (bundle.string ());
	// Only the one class ID is reported; "ABC_snapshot.png" yields no entry.
	ASSERT_EQ (found.size (), 1u);
	const auto& list = found.at (cid);
	ASSERT_EQ (list.size (), 2u);
	// The plain name gives scale 1.0 and comes first, even though the 2.0x file was created first.
	EXPECT_EQ (list[0].scaleFactor, 1.0);
	// Paths are given relative to the bundle.
	EXPECT_EQ (list[0].path, "Contents/Resources/Snapshots/" + cid + "_snapshot.png");
	EXPECT_EQ (list[1].scaleFactor, 2.0);
	EXPECT_EQ (list[1].path, "Contents/Resources/Snapshots/" + cid + "_snapshot_2.0x.png");

	// A bundle that does not exist gives an empty result rather than an error.
	EXPECT_TRUE (ozu::host::findSnapshots ((fs::path (pattern) / "None.vst3").string ()).empty ());
	// Removes the temporary folder and everything in it.
	fs::remove_all (pattern);
}

} // namespace
