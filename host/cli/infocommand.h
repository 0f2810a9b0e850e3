// vorn-host info BUNDLE [--json]
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace ozu::cli
{

struct InfoOptions
{
	std::string bundle;
	bool json{false};
};

CLI::App* addInfoCommand (CLI::App& app, InfoOptions& options);
// Prints to stdout; throws std::runtime_error with a message for the user.
int runInfo (const InfoOptions& options);

} // namespace ozu::cli
