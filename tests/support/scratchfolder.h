// A scratch folder per test, and running a program in it with its exit code and output collected.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace ozu::test
{

struct RunResult
{
	int exitCode;
	std::string out;
	std::string err;
};

inline std::string readText (const std::string& path)
{
	std::ifstream file (path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf ();
	return text.str ();
}

// A folder of its own per test, removed afterwards.
class ScratchFolder
{
public:
	ScratchFolder ()
	{
		char pattern[] = "/tmp/vorn-test-XXXXXX";
		const char* made = mkdtemp (pattern);
		EXPECT_NE (made, nullptr);
		folder = made ? made : "/tmp";
		madeHere = made != nullptr;
	}
	~ScratchFolder ()
	{
		if (madeHere)
			std::system (("rm -rf '" + folder + "'").c_str ());
	}
	ScratchFolder (const ScratchFolder&) = delete;
	ScratchFolder& operator= (const ScratchFolder&) = delete;

	const std::string& path () const { return folder; }
	std::string path (const std::string& name) const { return folder + "/" + name; }

	// Arguments are quoted for the shell; none of ours contains a quote. `environment` goes
	// before the command as it is ("env -u DISPLAY ", say).
	RunResult run (const std::string& program, const std::vector<std::string>& args,
	               const std::string& environment = "") const
	{
		std::string command = environment + "'" + program + "'";
		for (const auto& a : args)
			command += " '" + a + "'";
		command += " >'" + path ("stdout.txt") + "' 2>'" + path ("stderr.txt") + "'";
		const int status = std::system (command.c_str ());
		RunResult r;
		r.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
		r.out = readText (path ("stdout.txt"));
		r.err = readText (path ("stderr.txt"));
		return r;
	}

	// Names in the folder that start with `prefix`: a file and whatever was written beside it.
	std::vector<std::string> namesStartingWith (const std::string& prefix) const
	{
		std::vector<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator (folder))
			if (entry.path ().filename ().string ().rfind (prefix, 0) == 0)
				names.push_back (entry.path ().filename ().string ());
		return names;
	}

private:
	std::string folder;
	bool madeHere{false}; // the folder is ours to remove
};

} // namespace ozu::test
