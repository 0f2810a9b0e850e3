// A one-line progress bar on stderr, drawn only when stderr is a terminal.
#pragma once

#include <cstdint>

namespace ozu::cli
{

class ProgressBar
{
public:
	// Shows nothing unless `enabled` and stderr is a terminal.
	ProgressBar (int64_t total, bool enabled);
	~ProgressBar ();

	void update (int64_t done);

private:
	int64_t total;
	bool visible;
	int lastPercent{-1};
};

} // namespace ozu::cli
