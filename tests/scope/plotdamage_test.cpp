// What a scope redraw covers: the columns of changed points under an unchanged layout, else the
// whole view.
#include "plotdamage.h"

#include <gtest/gtest.h>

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
	CRect expected;
};

void PrintTo (const ColumnsCase& c, std::ostream* os)
{
	*os << c.name;
}

class PlotDamageColumns : public ::testing::TestWithParam<ColumnsCase>
{
};

// From x = first / s to (last + 3) / s + s, widened by s + 1 + 1 / s, inside the view.
TEST_P (PlotDamageColumns, CoverThePointsTheirLinesAndTheCursor)
{
	const ColumnsCase& c = GetParam ();
	const PlotLayout layout{kView, c.scale, false, 1.f};
	PlotDamage damage;
	damage.take (layout);
	damage.addPoints (c.first, c.last);
	EXPECT_EQ (damage.take (layout), c.expected);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, PlotDamageColumns,
    ::testing::Values (
        ColumnsCase{"oneAtScaleOne", 1., 100, 101, {10 + 100 - 3, 230, 10 + 104 + 1 + 3, 380}},
        ColumnsCase{"runAtScaleTwo", 2., 200, 209, {10 + 100 - 3.5, 230, 10 + 106 + 2 + 3.5, 380}},
        ColumnsCase{"atTheStart", 1., 0, 0, {10, 230, 10 + 3 + 1 + 3, 380}},
        ColumnsCase{"atTheEnd", 1., 457, 458, {10 + 457 - 3, 230, 470, 380}}),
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
