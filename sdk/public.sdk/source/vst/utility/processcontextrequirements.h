// Which ProcessContext fields a processor asks its host to fill.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace Steinberg {
namespace Vst {

// A bit set of IProcessContextRequirements flags, built by chaining the need calls and read back
// with the wants queries; AudioEffect hands its flags to the host.
class ProcessContextRequirements
{
	using Self = ProcessContextRequirements;
	using Flags = IProcessContextRequirements::Flags;

public:
	// inFlags is taken as given, so bits that no query names are kept.
	ProcessContextRequirements (uint32 inFlags = 0) : flags (inFlags) {}

	// True only when no bit at all is set, including bits that no query names.
	bool wantsNone () const { return flags == 0; }
	bool wantsSystemTime () const { return has (Flags::kNeedSystemTime); }
	bool wantsContinousTimeSamples () const { return has (Flags::kNeedContinousTimeSamples); }
	bool wantsProjectTimeMusic () const { return has (Flags::kNeedProjectTimeMusic); }
	bool wantsBarPositionMusic () const { return has (Flags::kNeedBarPositionMusic); }
	bool wantsCycleMusic () const { return has (Flags::kNeedCycleMusic); }
	bool wantsSamplesToNextClock () const { return has (Flags::kNeedSamplesToNextClock); }
	bool wantsTempo () const { return has (Flags::kNeedTempo); }
	bool wantsTimeSignature () const { return has (Flags::kNeedTimeSignature); }
	bool wantsChord () const { return has (Flags::kNeedChord); }
	bool wantsFrameRate () const { return has (Flags::kNeedFrameRate); }
	bool wantsTransportState () const { return has (Flags::kNeedTransportState); }

	// Each need call sets one bit and returns this object, so ProcessContextRequirements
	// ().needTempo ().needTimeSignature () gives a value where wantsTempo and wantsTimeSignature
	// are both true.
	Self& needSystemTime () { return add (Flags::kNeedSystemTime); }
	Self& needContinousTimeSamples () { return add (Flags::kNeedContinousTimeSamples); }
	Self& needProjectTimeMusic () { return add (Flags::kNeedProjectTimeMusic); }
	Self& needBarPositionMusic () { return add (Flags::kNeedBarPositionMusic); }
	Self& needCycleMusic () { return add (Flags::kNeedCycleMusic); }
	Self& needSamplesToNextClock () { return add (Flags::kNeedSamplesToNextClock); }
	Self& needTempo () { return add (Flags::kNeedTempo); }
	Self& needTimeSignature () { return add (Flags::kNeedTimeSignature); }
	Self& needChord () { return add (Flags::kNeedChord); }
	Self& needFrameRate () { return add (Flags::kNeedFrameRate); }
	Self& needTransportState () { return add (Flags::kNeedTransportState); }

	// Public, so it can be read or assigned whole; setting a bit twice changes nothing.
	uint32 flags {0};

private:
	// Tests for any overlap, so a mask of several bits reads as wanted if one of them is set.
	bool has (uint32 bit) const { return (flags & bit) != 0; }
	Self& add (uint32 bit)
	{
		flags |= bit;
		return *this;
	}
};

} // namespace Vst
} // namespace Steinberg
