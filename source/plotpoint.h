// One column of the scope: maxima and means of the channel-averaged records of a run of samples.
#pragma once

namespace ozu
{

struct PlotPoint
{
	// While a point is gathered, the three mean fields hold running sums.
	float maxEnvelope{0.f};
	float maxAux{0.f};
	float meanAux{0.f};
	float maxInput{0.f};
	float meanInput{0.f};
	float maxOutput{0.f};
	float meanOutput{0.f};
	float maxOverflow{0.f};
};

static_assert (sizeof (PlotPoint) == 8 * sizeof (float), "PlotPoint is eight floats");

} // namespace ozu
