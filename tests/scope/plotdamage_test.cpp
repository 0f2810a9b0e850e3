// What a scope redraw covers: the columns of changed points under an unchanged layout, else the
// whole view.
#include "plotdamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace ozu::test
{
namespace
{

using VSTGUI::CRect;

const CRect kView{10, 230, 470, 380};
const PlotLayout kPlain{kView, 1., false, 1.f};

TEST (PlotDamage, TheFirstRequestCoversTheWholeView)
{
	PlotDamage damage;
	EXPECT_FALSE (damage.layoutChanged (kPlain));
	damage.addPoints (5, 6);
	EXPECT_EQ (damage.take (kPlain), kView);
}

struct ColumnsCase
{
	const char* name;
	double scale;
	uint64_t first, last;
};

void PrintTo (const ColumnsCase& c, std::ostream* os)
{
	*os << c.name;
}

class PlotDamageColumns : public ::testing::TestWithParam<ColumnsCase>
{
};

// Everything drawn for points first to last in either mode, with half its line width: the plain
// bars at (j + 2) / s, the lines from the previous point's x to the next one's, the overflow bars
// at j / s + s, the cursor at j / s; inside the view, over its whole height, and narrow.
TEST_P (PlotDamageColumns, CoverWhatThePointsDrawAndLittleMore)
{
	const ColumnsCase& c = GetParam ();
	const double s = c.scale;
	const PlotLayout layout{kView, s, false, 1.f};
	PlotDamage damage;
	damage.take (layout);
	damage.addPoints (c.first, c.last);
	const CRect rect = damage.take (layout);

	const double half = 0.5 * std::max (s, 1.);
	const auto first = static_cast<double> (c.first), last = static_cast<double> (c.last);
	const double inkFrom = kView.left + first / s - half;
	const double inkTo = kView.left + std::max ((last + 3.) / s, last / s + s) + half;
	EXPECT_LE (rect.left, std::max (inkFrom, kView.left));
	EXPECT_GE (rect.right, std::min (inkTo, kView.right));
	EXPECT_EQ (CRect (rect).bound (kView), rect);
	EXPECT_EQ (rect.top, kView.top);
	EXPECT_EQ (rect.bottom, kView.bottom);
	EXPECT_LT (rect.getWidth (), inkTo - inkFrom + 6.);
}

INSTANTIATE_TEST_SUITE_P (Cases, PlotDamageColumns,
                          ::testing::Values (ColumnsCase{"oneAtScaleOne", 1., 100, 101},
                                             ColumnsCase{"runAtScaleTwo", 2., 200, 209},
                                             ColumnsCase{"atTheStart", 1., 0, 0},
                                             ColumnsCase{"atTheEndAtScaleTwo", 2., 910, 912}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (PlotDamage, ARequestWithNothingChangedCoversTheWholeView)
{
	PlotDamage damage;
	damage.take (kPlain);
	EXPECT_EQ (damage.take (kPlain), kView);
}

TEST (PlotDamage, ALayoutChangeIsSeenUntilTheNextRequest)
{
	PlotDamage damage;
	damage.take (kPlain);
	const PlotLayout overflow{kView, 1., true, 1.f};
	EXPECT_FALSE (damage.layoutChanged (kPlain));
	EXPECT_TRUE (damage.layoutChanged (overflow));
	damage.take (overflow);
	EXPECT_FALSE (damage.layoutChanged (overflow));
}

} // namespace
} // namespace ozu::test
