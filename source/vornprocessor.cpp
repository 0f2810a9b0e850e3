// The processor's lifecycle: construction, buses, activation, parameter changes and the
// coefficient update.
#include "vornprocessor.h"

#include "vornids.h"
#include "vornparameters.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cmath>

namespace ozu
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// -1000 × e^√3 and 2π × 10 Hz, in double precision.
constexpr double kTimeConstantScale = -5652.233674034092;
constexpr double kLowPassOmegaScale = 62.83185307179586;

// The coefficients are derived from the rate, which must be finite and positive; a block must
// have room for one sample at least.
bool usableSetup (const ProcessSetup& setup)
{
	return std::isfinite (setup.sampleRate) && setup.sampleRate > 0.0 &&
	       setup.maxSamplesPerBlock >= 1;
}

double followerCoefficient (double ms, double k)
{
	if (ms == 0.0 || std::isnan (ms))
		return 1.0;
	return 1.0 - std::exp (k / ms);
}
} // namespace

VornProcessor::VornProcessor ()
{
	assignSwitchDefaults ();
	assignDefaults ();
	updateCoefficients ();
	setControllerClass (kControllerUID);
	timer = owned (Timer::create (this, 10));
}

VornProcessor::~VornProcessor ()
{
	// No tick may run once the queue and its mutex start to go.
	timer = nullptr;
}

FUnknown* VornProcessor::createInstance (void* /*context*/)
{
	return static_cast<IAudioProcessor*> (new VornProcessor);
}

// Only construction sets the switches: initialize leaves them as they are.
void VornProcessor::assignSwitchDefaults ()
{
	for (const ParameterDefinition& p : kParameters)
		if (isSwitch (p))
			applyParameter (p.id, p.processorDefault);
}

void VornProcessor::assignDefaults ()
{
	sampleRate = 44100.0;
	for (const ParameterDefinition& p : kParameters)
		if (!isSwitch (p))
			applyParameter (p.id, p.processorDefault);
}

tresult PLUGIN_API VornProcessor::initialize (FUnknown* context)
{
	const tresult result = AudioEffect::initialize (context);
	if (result != kResultOk)
		return result;

	addAudioInput (STR16 ("Stereo In"), SpeakerArr::kStereo);
	addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo);
	addAudioInput (STR16 ("Stereo Aux In"), SpeakerArr::kStereo, kAux, 0);

	assignDefaults (); // the switches keep their values
	updateCoefficients ();
	return kResultOk;
}

tresult PLUGIN_API VornProcessor::terminate ()
{
	return AudioEffect::terminate ();
}

tresult PLUGIN_API VornProcessor::canProcessSampleSize (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue
	                                                                          : kResultFalse;
}

// An unusable setup is refused whole, so the next setActive keeps the previous rate.
tresult PLUGIN_API VornProcessor::setupProcessing (ProcessSetup& setup)
{
	if (!usableSetup (setup))
		return kInvalidArgument;
	return AudioEffect::setupProcessing (setup);
}

tresult PLUGIN_API VornProcessor::setActive (TBool state)
{
	sampleRate = processSetup.sampleRate;
	updateCoefficients ();
	return AudioEffect::setActive (state);
}

void VornProcessor::updateCoefficients ()
{
	const double attackMs = normalizedToMs (attackNorm.load (relaxed));
	const double releaseMs = normalizedToMs (releaseNorm.load (relaxed));
	const double k = kTimeConstantScale / sampleRate;
	coefficients.attackCoef = followerCoefficient (attackMs, k);
	coefficients.releaseCoef = followerCoefficient (releaseMs, k);
	coefficients.filterKind = normalizedToFilterKind (filterTypeNorm.load (relaxed));
	coefficients.linearGain = normalizedToLinearGain (gainNorm.load (relaxed));

	const double w = kLowPassOmegaScale / sampleRate;
	const double sinW = std::sin (w);
	const double cosW = std::cos (w);
	const double q = normalizedToQ (lpfQNorm.load (relaxed));
	const double alpha = sinW * (0.5 / q);
	const double b1 = 1.0 - cosW;
	const double b0 = b1 * 0.5;
	double* c = coefficients.lpfCoefs;
	c[0] = b0;
	c[1] = b1;
	c[2] = b0;
	c[3] = alpha + 1.0;
	c[4] = cosW * -2.0;
	c[5] = 1.0 - alpha;
}

// Returns whether a value that the coefficients derive from changed.
bool VornProcessor::applyParameter (ParamID id, double value)
{
	switch (id)
	{
	case kMergeAuxId:
		mergeAux.store (processorSwitchOn (value), relaxed);
		return false;
	case kBypassId:
		bypass.store (processorSwitchOn (value), relaxed);
		return false;
	case kSyncId:
		sync.store (processorSwitchOn (value), relaxed);
		return false;
	case kView2Id:
		view2.store (processorSwitchOn (value), relaxed);
		return false;
	case kAttackId:
		attackNorm.store (value, relaxed);
		return true;
	case kReleaseId:
		releaseNorm.store (value, relaxed);
		return true;
	case kGainId:
		gainNorm.store (value, relaxed);
		return true;
	case kFilterTypeId:
		filterTypeNorm.store (value, relaxed);
		return true;
	case kLpfQId:
		lpfQNorm.store (value, relaxed);
		return true;
	default:
		return false;
	}
}

// The last point of each queue holds for the whole block. Returns whether the coefficients
// need an update.
bool VornProcessor::applyParameterChanges (IParameterChanges* changes)
{
	if (!changes)
		return false;
	bool coefficientsChanged = false;
	const int32 count = changes->getParameterCount ();
	for (int32 i = 0; i < count; ++i)
	{
		IParamValueQueue* queue = changes->getParameterData (i);
		if (!queue)
			continue;
		const int32 points = queue->getPointCount ();
		const ParamID id = queue->getParameterId ();
		if (id < kMergeAuxId || id > kLpfQId || points <= 0)
			continue;
		int32 offset = 0;
		ParamValue value = 0.0;
		if (queue->getPoint (points - 1, offset, value) != kResultOk)
			continue;
		coefficientsChanged |= applyParameter (id, value);
	}
	return coefficientsChanged;
}

} // namespace ozu
