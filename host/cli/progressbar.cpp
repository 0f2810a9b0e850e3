/*
 * Draws a 40-character bar with a percentage on stderr, redrawing the line with a carriage return
 * only when the whole percent changes.
 */
#include "progressbar.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace ozu::cli
{

// Requiring total > 0 keeps update from dividing by zero.
ProgressBar::ProgressBar (int64_t total, bool enabled)
    : total (total), visible (enabled && total > 0 && isatty (STDERR_FILENO))
{
}

ProgressBar::~ProgressBar ()
{
	// Ends the bar's line only if a bar was drawn.
	if (visible && lastPercent >= 0)
		std::fputc ('\n', stderr);
}

void ProgressBar::update (int64_t done)
{
	if (!visible)
		return;
	// E.g. 1000 of 3000 frames gives 33%, and 33 * 40 / 100 gives 13 filled cells.
	const int percent = static_cast<int> (done * 100 / total);
	if (percent == lastPercent)
		return;
	lastPercent = percent;
	constexpr int kWidth = 40;
	const int filled = percent * kWidth / 100;
	std::string bar (static_cast<size_t> (filled), '#');
	bar.resize (kWidth, '.');
	std::fprintf (stderr, "\r[%s] %3d%%", bar.c_str (), percent);
	std::fflush (stderr);
}

} // namespace ozu::cli
