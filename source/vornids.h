// Identifiers and value mappings that the processor, the controller and the factory share.
#pragma once

#include "integerconversion.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <cmath>
#include <cstdint>

namespace ozu
{

// Class IDs, as the four words of the FUID constructor.
static const Steinberg::FUID kProcessorUID (0x6F7A7556, 0x6F726E50, 0x8D1B4C3A, 0x2E9F0A11);
static const Steinberg::FUID kControllerUID (0x6F7A7556, 0x6F726E43, 0x9A27D5E4, 0x71C3B862);

// Parameter IDs; the UI description's control tags carry the same names.
enum : Steinberg::Vst::ParamID
{
	kMergeAuxId = 100,
	kBypassId = 101,
	kAttackId = 102,
	kReleaseId = 103,
	kSyncId = 104,
	kView2Id = 105,
	kGainId = 106,
	kFilterTypeId = 107,
	kLpfQId = 108,
};

// Messages between processor and controller, matched byte for byte.
static constexpr const char* kPlotEventMsgId = "PlotEvent";
static constexpr const char* kPlotDataAttrId = "Data";
static constexpr const char* kViewOpenMsgId = "ViewOpen";
static constexpr const char* kViewOpenStateAttrId = "ViewOpenState";

// 1000 × log10 (1 − 10^−2.5), evaluated step by step in double precision: v = 1 gives 1000 ms.
static constexpr double kMsScale = -1.3755357992172792;

inline double normalizedToMs (double v)
{
	const double b = std::pow (10.0, v * -2.5);
	if (b == 1.0 || std::isnan (b)) // NaN counts as "b equals 1"
		return 0.0;
	return kMsScale / std::log10 (1.0 - b);
}

// Inverse of normalizedToMs; 0 ms gives negative zero.
inline double msToNormalized (double ms)
{
	const double x = kMsScale / ms;
	return std::log10 (1.0 - std::pow (10.0, x)) * -0.4;
}

inline double normalizedToDb (double v)
{
	return v * 12.0;
}

// 10^(dB / 20) computed from v directly; 0.6000000000000001 is 12 × 0.05 in double precision.
inline double normalizedToLinearGain (double v)
{
	return std::pow (10.0, v * 0.6000000000000001);
}

inline double normalizedToQ (double v)
{
	return v * 0.99 + 0.01;
}

// Rounds halves away from zero; 1 selects "10Hz LPF", anything else "Naive filter". NaN and
// values whose rounding leaves the 32-bit range give INT32_MIN.
inline int32_t normalizedToFilterKind (double v)
{
	return truncateToInteger (std::round (v), kIntegerIndefinite<int32_t>);
}

// Switch tests: the processor's for parameter changes, the controller's for the scope settings.
// Both count NaN as off.
inline bool processorSwitchOn (double v)
{
	return v > 0.5;
}
inline bool controllerSwitchOn (double v)
{
	return !std::isnan (v) && v != 0.0;
}

} // namespace ozu
