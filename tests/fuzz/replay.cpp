// The fuzz targets outside the fuzz build: runs LLVMFuzzerTestOneInput once for every file in
// the directories (or files) given, as libFuzzer's -runs=0 does.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{

int replay (const std::filesystem::path& file)
{
	std::ifstream in (file, std::ios::binary);
	const std::vector<uint8_t> bytes ((std::istreambuf_iterator<char> (in)),
	                                  std::istreambuf_iterator<char> ());
	if (!in.good () && !in.eof ())
	{
		std::fprintf (stderr, "cannot read %s\n", file.c_str ());
		return 1;
	}
	LLVMFuzzerTestOneInput (bytes.data (), bytes.size ());
	return 0;
}

} // namespace

int main (int argc, char** argv)
{
	namespace fs = std::filesystem;
	size_t inputs = 0;
	for (int i = 1; i < argc; ++i)
	{
		std::vector<fs::path> files;
		if (fs::is_directory (argv[i]))
		{
			for (const auto& entry : fs::directory_iterator (argv[i]))
				if (entry.is_regular_file ())
					files.push_back (entry.path ());
		}
		else
			files.push_back (argv[i]);
		for (const auto& file : files)
		{
			if (replay (file) != 0)
				return 1;
			++inputs;
		}
	}
	std::printf ("%zu inputs replayed\n", inputs);
	return inputs > 0 ? 0 : 1;
}
