// The editor's bitmaps: sizes, alpha, and the diagram's marks where the views over them and the
// merge picture beneath them expect them. The checks run on the PNGs committed in resource/ and
// on a fresh run of the generator.
#include "bitmaplayout.h"
#include "support/png.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace VSTGUI
{
// Prints colours as rgba(r, g, b, a) in gtest failure messages. It sits in namespace VSTGUI so
// that gtest's argument-dependent lookup finds it for CColor.
void PrintTo (const CColor& c, std::ostream* os)
{
	*os << "rgba(" << int (c.red) << ", " << int (c.green) << ", " << int (c.blue) << ", "
	    << int (c.alpha) << ")";
}
} // namespace VSTGUI

namespace
{

using namespace ozu::bitmaps;
using ozu::test::Png;
using VSTGUI::CColor;

// Fully transparent black. colourAt returns exactly this for any pixel whose alpha is zero,
// whatever colour bits it stores, so a comparison with it tests only that the pixel is empty.
const CColor kClear (0, 0, 0, 0);

// The colour at (x, y) of a picture that cairo read premultiplied, unpremultiplied again;
// rgba(1, 2, 3, 4) outside the picture.
CColor colourAt (const Png& png, int x, int y)
{
	// Points off the picture return a sentinel colour instead of reading the picture, so a mark
	// placed outside its bitmap fails its comparison rather than reading out of range.
	if (x < 0 || y < 0 || x >= png.width () || y >= png.height ())
		return CColor (1, 2, 3, 4);
	// Alpha is the top byte of the ARGB word, and red, green and blue follow it at shifts 16, 8
	// and 0.
	const uint32_t argb = png.argb (x, y);
	const auto alpha = argb >> 24;
	if (alpha == 0)
		return kClear;
	// Undoes premultiplication with rounding: (stored × 255 + alpha / 2) / alpha. For example, a
	// stored red of 64 at alpha 128 gives (16320 + 64) / 128 = 128. Zero alpha never reaches this
	// division.
	auto channel = [argb, alpha] (uint32_t shift)
	{ return uint8_t ((((argb >> shift) & 0xff) * 255 + alpha / 2) / alpha); };
	return CColor (channel (16), channel (8), channel (0), uint8_t (alpha));
}

// The generator's output, written once per test process.
const std::string& generatedFolder ()
{
	// Static locals: the generator runs into the scratch folder only on the first call, and every
	// later call reuses that output. The exit-code check below is not static, so it repeats on
	// each call and every generated-source test reports a failed run.
	static ozu::test::ScratchFolder scratch;
	static const auto run = scratch.run (VORN_BITMAP_GENERATOR, {scratch.path ()});
	EXPECT_EQ (run.exitCode, 0) << run.err;
	return scratch.path ();
}

enum class Source
{
	committed,
	generated
};

std::string pathOf (Source source, const std::string& file)
{
	// Committed files are read straight from the resource folder. Generated files go through
	// generatedFolder, which runs the generator the first time any test asks for one.
	return (source == Source::committed ? std::string (VORN_RESOURCE_DIR) : generatedFolder ()) +
	       "/" + file;
}

std::string nameOf (Source source)
{
	return source == Source::committed ? "committed" : "generated";
}

// "bg.png" → "bg", for test names.
std::string stem (const std::string& file)
{
	// Without a dot, find returns npos and substr keeps the whole name.
	return file.substr (0, file.find ('.'));
}

// Every parameterized suite below combines its cases with both sources, so each check runs once on
// the committed PNGs and once on fresh generator output.
const auto kSources = ::testing::Values (Source::committed, Source::generated);

// Lets gtest print a Source as "committed" or "generated" in failure messages instead of its raw
// bytes.
void PrintTo (Source source, std::ostream* os)
{
	*os << nameOf (source);
}

// ---------------------------------------------------------------------------------------------
// Every bitmap

struct BitmapFile
{
	const char* name;
	int width;
	int height;
};

void PrintTo (const BitmapFile& file, std::ostream* os)
{
	*os << file.name;
}

// The expected size of each bitmap. The same list drives the byte-for-byte generator check and the
// check that no ".partial" file is left behind.
const BitmapFile kBitmapFiles[] = {{"qxlogo.png", 100, 81},
                                   {"bg.png", 470, 215},
                                   {"bgoff.png", 470, 215},
                                   {"merge.png", 280, 110}};

struct EditorBitmap : ::testing::TestWithParam<std::tuple<Source, BitmapFile>>
{
};

TEST_P (EditorBitmap, hasItsSizeAnAlphaChannelAndATransparentGround)
{
	const auto& [source, file] = GetParam ();
	Png png (pathOf (source, file.name));
	ASSERT_TRUE (png.loaded ());
	EXPECT_EQ (png.width (), file.width);
	EXPECT_EQ (png.height (), file.height);
	EXPECT_TRUE (png.hasAlpha ());
	// The four corner pixels are checked, and each one must be fully transparent.
	const int right = file.width - 1, bottom = file.height - 1;
	for (auto [x, y] : std::initializer_list<std::pair<int, int>>{
	         {0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
		EXPECT_EQ (colourAt (png, x, y), kClear) << "corner " << x << ", " << y;
}

// Yields 2 sources × 4 files = 8 tests, named like "committed_bg" or "generated_merge".
INSTANTIATE_TEST_SUITE_P (Files, EditorBitmap,
                          ::testing::Combine (kSources, ::testing::ValuesIn (kBitmapFiles)),
                          [] (const auto& info) {
	                          return nameOf (std::get<0> (info.param)) + "_" +
	                                 stem (std::get<1> (info.param).name);
                          });

// ---------------------------------------------------------------------------------------------
// Marks: a colour at a point

struct Mark
{
	std::string name;
	std::string file;
	Point at;
	CColor colour;
};

void PrintTo (const Mark& mark, std::ostream* os)
{
	*os << mark.file << " at " << mark.at.x << ", " << mark.at.y;
}

// Where the merge picture's line shows in the diagram: the diagrams must leave it clear.
void addMergePathClear (std::vector<Mark>& marks, const std::string& file)
{
	// The same three points are added for both diagrams, so neither bg.png nor bgoff.png may draw
	// where the merge picture's line shows through.
	marks.push_back ({"mergeLineShowsOnTheLeft", file, {kSideChainX, 150}, kClear});
	marks.push_back ({"mergeLineShowsAtTheBottom", file, {150, kOutputY}, kClear});
	marks.push_back ({"mergeLineShowsUpToThePlus", file, {260, kOutputY}, kClear});
}

std::vector<Mark> diagramMarks ()
{
	std::vector<Mark> marks;
	// Marks that both diagram bitmaps share. The loop variable is a std::string copy, so each Mark
	// gets its own file name.
	for (const std::string file : {"bg.png", "bgoff.png"})
	{
		marks.push_back ({"sideChainComesDown", file, {kSideChainX, 50}, kSideChainViolet});
		marks.push_back ({"sideChainTurnsToGain", file, {25, kSignalY}, kSideChainViolet});
		marks.push_back ({"gainPanel", file, {81, 140}, kPanelGrey});
		marks.push_back ({"connectorToFilter", file, {140, kSignalY}, kConnectorGrey});
		marks.push_back ({"filterPanel", file, {200, 140}, kPanelGrey});
		marks.push_back ({"menuBox", file, {200, 19}, kMenuBoxBlack});
		marks.push_back ({"clearBesideTheLogo", file, {400, 50}, kClear});
		marks.push_back ({"clearBelowThePanels", file, {100, 200}, kClear});
		addMergePathClear (marks, file);
	}
	const auto& t = kTimesCentre;
	const auto& p = kPlusCentre;
	// Marks that differ between the two diagrams. bg.png must show the times and plus circles,
	// their connectors and the green output. bgoff.png must be clear at those points and must
	// carry the main input's green through the times centre to the right edge instead.
	marks.insert (
	    marks.end (),
	    {
	        {"connectorToTimes", "bg.png", {260, kSignalY}, kConnectorGrey},
	        {"mainInputComesDown", "bg.png", {kMainInputX, 40}, kMainInputGreen},
	        {"timesCircle", "bg.png", {t.x + 10, t.y}, kPanelGrey},
	        {"timesSign", "bg.png", t, kSignWhite},
	        {"connectorToPlus", "bg.png", {kMainInputX, 140}, kConnectorGrey},
	        {"plusCircle", "bg.png", {p.x + 8, p.y + 8}, kPanelGrey},
	        {"plusSign", "bg.png", p, kSignWhite},
	        {"plusCoversMergeLineEnd", "bg.png", {kMergeRight - 1, kOutputY}, kPanelGrey},
	        {"outputLeaves", "bg.png", {400, kOutputY}, kOutputGreen},
	        {"outputReachesTheEdge", "bg.png", {kDiagramRight - 1, kOutputY}, kOutputGreen},

	        {"noConnectorToTimes", "bgoff.png", {260, kSignalY}, kClear},
	        {"noTimesCircle", "bgoff.png", {t.x + 10, t.y}, kClear},
	        {"noPlusCircle", "bgoff.png", {p.x - 10, p.y - 10}, kClear},
	        {"mainInputPassesTimes", "bgoff.png", t, kMainInputGreen},
	        {"mainInputComesFurther", "bgoff.png", {kMainInputX, 140}, kMainInputGreen},
	        {"mainInputTurnsRight", "bgoff.png", {400, kOutputY}, kMainInputGreen},
	        {"mainInputReachesTheEdge",
	         "bgoff.png",
	         {kDiagramRight - 1, kOutputY},
	         kMainInputGreen},
	    });
	return marks;
}

std::vector<Mark> mergeMarks ()
{
	// merge.png carries the side-chain violet down, then along kMergeLineY to its right edge. It
	// must be clear above the line and six rows below it.
	return {
	    {"sideChainComesDown", "merge.png", {kSideChainX, 50}, kSideChainViolet},
	    {"sideChainRunsAlongTheBottom", "merge.png", {150, kMergeLineY}, kSideChainViolet},
	    {"sideChainReachesTheEdge", "merge.png", {kMergeRight - 1, kMergeLineY}, kSideChainViolet},
	    {"clearAboveTheLine", "merge.png", {150, 50}, kClear},
	    {"clearBelowTheLine", "merge.png", {150, kMergeLineY + 6}, kClear},
	};
}

std::vector<Mark> allMarks ()
{
	// The diagram marks come first, then the merge marks. This order only sets the order in which
	// the tests are instantiated.
	auto marks = diagramMarks ();
	for (auto& mark : mergeMarks ())
		marks.push_back (mark);
	return marks;
}

struct BitmapMark : ::testing::TestWithParam<std::tuple<Source, Mark>>
{
};

TEST_P (BitmapMark, hasItsColour)
{
	const auto& [source, mark] = GetParam ();
	Png png (pathOf (source, mark.file));
	ASSERT_TRUE (png.loaded ());
	// The mark's coordinates are cast to int to address a pixel.
	EXPECT_EQ (colourAt (png, int (mark.at.x), int (mark.at.y)), mark.colour)
	    << "at " << mark.at.x << ", " << mark.at.y;
}

// Test names join source, file stem and mark name, for example "generated_bgoff_menuBox". A mark
// name may repeat across files but must be unique within one file, or gtest sees duplicate names.
INSTANTIATE_TEST_SUITE_P (Marks, BitmapMark,
                          ::testing::Combine (kSources, ::testing::ValuesIn (allMarks ())),
                          [] (const auto& info)
                          {
	                          const auto& mark = std::get<1> (info.param);
	                          return nameOf (std::get<0> (info.param)) + "_" + stem (mark.file) +
	                                 "_" + mark.name;
                          });

// ---------------------------------------------------------------------------------------------
// The logo

struct Logo : ::testing::TestWithParam<Source>
{
};

TEST_P (Logo, isTranslucentGreyAndFitsItsControl)
{
	Png png (pathOf (GetParam (), "qxlogo.png"));
	ASSERT_TRUE (png.loaded ());
	bool translucent = false;
	// Every pixel must be a grey (equal red, green and blue after unpremultiplying). Clear pixels
	// pass because they come back as kClear. At least one pixel must be partly transparent.
	for (int y = 0; y < png.height (); ++y)
		for (int x = 0; x < png.width (); ++x)
		{
			const auto c = colourAt (png, x, y);
			ASSERT_TRUE (c.red == c.green && c.green == c.blue) << "at " << x << ", " << y;
			translucent |= c.alpha > 0 && c.alpha < 255;
		}
	EXPECT_TRUE (translucent);
	// The logo control is 80 pixels high: the bitmap's last row is not shown.
	for (int x = 0; x < png.width (); ++x)
		EXPECT_EQ (colourAt (png, x, 80), kClear) << "at " << x << ", 80";
}

// Only the source varies here, so the two tests are named "committed" and "generated".
INSTANTIATE_TEST_SUITE_P (Sources, Logo, kSources,
                          [] (const auto& info) { return nameOf (info.param); });

// ---------------------------------------------------------------------------------------------
// The generator

TEST (BitmapGenerator, writesTheSameBytesOnEveryRun)
{
	// A second run goes into a fresh folder. Its output is compared with the shared generated
	// folder, which pathOf fills on first use if no earlier test did. Each file must be non-empty
	// and byte-identical across the two runs.
	ozu::test::ScratchFolder again;
	const auto run = again.run (VORN_BITMAP_GENERATOR, {again.path ()});
	ASSERT_EQ (run.exitCode, 0) << run.err;
	for (const auto& file : kBitmapFiles)
	{
		const auto first = ozu::test::readText (pathOf (Source::generated, file.name));
		EXPECT_FALSE (first.empty ()) << file.name;
		EXPECT_TRUE (first == ozu::test::readText (again.path (file.name))) << file.name;
	}
}

struct Misuse
{
	const char* name;
	std::vector<std::string> args; // "@" is the scratch folder, "@x" a name in it
	const char* folderInTheWay;    // made in the scratch folder first, if any
	int exitCode;
	const char* message;
};

void PrintTo (const Misuse& misuse, std::ostream* os)
{
	*os << misuse.name;
}

struct BitmapGeneratorMisuse : ::testing::TestWithParam<Misuse>
{
};

TEST_P (BitmapGeneratorMisuse, saysWhatIsWrongAndLeavesNoPartialFile)
{
	const auto& misuse = GetParam ();
	ozu::test::ScratchFolder scratch;
	// Creates a directory under the name of an output file, so the generator meets a folder where
	// it would write a bitmap.
	if (misuse.folderInTheWay)
	{
		ASSERT_EQ (::mkdir (scratch.path (misuse.folderInTheWay).c_str (), 0755), 0);
	}
	std::vector<std::string> args;
	// A lone "@" becomes the scratch folder. Any other argument has its first character dropped
	// and names an entry inside the folder, so every argument must start with "@".
	for (const auto& arg : misuse.args)
		args.push_back (arg == "@" ? scratch.path () : scratch.path (arg.substr (1)));

	const auto run = scratch.run (VORN_BITMAP_GENERATOR, args);
	EXPECT_EQ (run.exitCode, misuse.exitCode);
	// The message only has to appear somewhere in stderr, so the expected text can be a prefix
	// such as "missing/qxlogo.png: ".
	EXPECT_NE (run.err.find (misuse.message), std::string::npos) << run.err;
	for (const auto& file : kBitmapFiles)
	{
		struct stat info;
		// For every bitmap, stat must fail on "<name>.partial", meaning no such file is left in
		// the scratch folder.
		EXPECT_NE (::stat (scratch.path (std::string (file.name) + ".partial").c_str (), &info), 0);
	}
}

// Wrong argument counts must give exit code 2 and the usage line. A folder that does not exist, or
// a directory where bg.png goes, must give exit code 1 and a message naming the file.
INSTANTIATE_TEST_SUITE_P (
    Cases, BitmapGeneratorMisuse,
    ::testing::Values (
        Misuse{"noFolder", {}, nullptr, 2, "usage: vorn_bitmapgenerator FOLDER"},
        Misuse{"twoFolders", {"@", "@"}, nullptr, 2, "usage: vorn_bitmapgenerator FOLDER"},
        Misuse{"missingFolder", {"@missing"}, nullptr, 1, "missing/qxlogo.png: "},
        Misuse{"folderWhereABitmapGoes", {"@"}, "bg.png", 1, "bg.png: cannot replace the file"}),
    [] (const auto& info) { return std::string (info.param.name); });

} // namespace
