// The nine parameters, declared once: what hosts see of each (the controller's parameter set), how
// its value reads as text, what a new processor holds, and what a state stream that ends early
// gives. The controller, the processor and the state stream reader all read this table.
#pragma once

#include "vornids.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstddef>
#include <optional>

namespace ozu
{

// Which text the controller shows for a value (vornparamtext.cpp).
enum class ParamText
{
	base,         // the base controller's: "On" / "Off" for a switch, the entry for a list
	milliseconds, // normalizedToMs, " ms"
	decibels,     // normalizedToDb, " dB"
	q,            // normalizedToQ, no unit
};

// A list parameter's entries, first to last.
struct ListEntries
{
	const Steinberg::Vst::TChar* const* names{nullptr};
	Steinberg::int32 count{0};
};

template <size_t N> constexpr ListEntries listOf (const Steinberg::Vst::TChar* const (&names)[N])
{
	return {names, static_cast<Steinberg::int32> (N)};
}

struct ParameterDefinition
{
	Steinberg::Vst::ParamID id;
	const Steinberg::Vst::TChar* title;
	const Steinberg::Vst::TChar* units; // null: none
	Steinberg::int32 stepCount;
	Steinberg::int32 flags; // ParameterInfo::ParameterFlags
	ParamText text;
	// Two defaults by design, for two roles: hosts list a parameter with the controller's and
	// reset it to that, while a new processor sounds and saves with its own, which the controller
	// then shows from the processor's state. They differ for Filter Type and LPF Q, and both stay
	// as they are: changing either changes what hosts show or what new instances save.
	double controllerDefault;
	double processorDefault;
	// What the state reader gives when a stream ends before the field; none for the leading
	// fields that every stream must hold. Filter Type's is the naive follower (kind 0), not the
	// processor's low-pass (kind 1); a kind k stands for the normalised value k.
	std::optional<double> stateFallback;
	ListEntries entries{};
};

// Flags as hosts see them.
inline constexpr Steinberg::int32 kAutomate = Steinberg::Vst::ParameterInfo::kCanAutomate;
inline constexpr Steinberg::int32 kNotAutomated = 0; // Sync and View2 steer only the scope
inline constexpr Steinberg::int32 kBypassFlag = Steinberg::Vst::ParameterInfo::kIsBypass;
inline constexpr Steinberg::int32 kListFlag = Steinberg::Vst::ParameterInfo::kIsList;

// A state fallback for the fields without which a stream is refused.
inline constexpr std::optional<double> kRequired{};

// Indexed by filter kind: normalizedToFilterKind's 1 selects the low-pass.
inline constexpr const Steinberg::Vst::TChar* kFilterTypeNames[] = {STR16 ("Naive filter"),
                                                                    STR16 ("10Hz LPF")};

// In index order, the order hosts list them in (not ID order). Attack's default is
// msToNormalized (0 ms), a negative zero, and Release's msToNormalized (80 ms). LPFQ's units read
// "dB" although its text is a plain Q.
inline constexpr ParameterDefinition kParameters[] = {
    // clang-format off
    // ID              title                   units          steps  flags
    //     text                     controller default    processor default   state fallback
    {kBypassId,        STR16 ("Bypass"),       nullptr,       1,     kAutomate | kBypassFlag,
           ParamText::base,         0.0,                  0.0,                kRequired},
    {kMergeAuxId,      STR16 ("MergeAux"),     nullptr,       1,     kAutomate,
           ParamText::base,         0.0,                  0.0,                kRequired},
    {kAttackId,        STR16 ("Attack"),       STR16 ("ms"),  0,     kAutomate,
           ParamText::milliseconds, -0.0,                 -0.0,               kRequired},
    {kReleaseId,       STR16 ("Release"),      STR16 ("ms"),  0,     kAutomate,
           ParamText::milliseconds, 0.5643884542744549,   0.5643884542744549, kRequired},
    {kSyncId,          STR16 ("Sync"),         nullptr,       1,     kNotAutomated,
           ParamText::base,         1.0,                  1.0,                kRequired},
    {kView2Id,         STR16 ("View2"),        nullptr,       1,     kNotAutomated,
           ParamText::base,         0.0,                  0.0,                kRequired},
    {kGainId,          STR16 ("Gain"),         STR16 ("dB"),  0,     kAutomate,
           ParamText::decibels,     0.0,                  0.0,                0.0},
    {kLpfQId,          STR16 ("LPFQ"),         STR16 ("dB"),  0,     kAutomate,
           ParamText::q,            0.06666666666666667,  0.7979797979797981, 0.7979797979797981},
    {kFilterTypeId,    STR16 ("Filter Type"),  nullptr,       1,     kAutomate | kListFlag,
           ParamText::base,         0.0,                  1.0,                0.0,
           listOf (kFilterTypeNames)},
    // clang-format on
};

inline constexpr bool isList (const ParameterDefinition& p)
{
	return (p.flags & Steinberg::Vst::ParameterInfo::kIsList) != 0;
}

// A parameter of one step that is no list: the base controller shows it as "On" / "Off".
inline constexpr bool isSwitch (const ParameterDefinition& p)
{
	return p.stepCount == 1 && !isList (p);
}

// The definition of `id`, or null when no parameter has it.
inline constexpr const ParameterDefinition* findParameter (Steinberg::Vst::ParamID id)
{
	for (const ParameterDefinition& p : kParameters)
		if (p.id == id)
			return &p;
	return nullptr;
}

// The state fallback of a trailing field of the stream; only for IDs that have one.
inline constexpr double stateFallback (Steinberg::Vst::ParamID id)
{
	return *findParameter (id)->stateFallback;
}

// The SDK's list parameter counts its steps from its entries and starts at its first entry.
inline constexpr bool listsMatchTheirEntries ()
{
	for (const ParameterDefinition& p : kParameters)
		if (isList (p) && (p.stepCount != p.entries.count - 1 || p.controllerDefault != 0.0))
			return false;
	return true;
}
static_assert (listsMatchTheirEntries (),
               "a list's step count and default follow from its entries");

} // namespace ozu
