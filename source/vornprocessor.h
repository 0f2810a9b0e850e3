// The audio processor: buses, parameters, the ducking kernels, the state stream and the plot queue.
// Its members are defined by role: vornprocessor.cpp (lifecycle, parameters), vornaudiopath.cpp
// (process), vornprocessorstate.cpp (getState, setState), vornplotmessages.cpp (plot queue,
// notify).
#pragma once

#include "base/source/timer.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/vst/vstaudioeffect.h"
#include "vornkernel.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace ozu
{

// Sharing between the UI thread and the audio thread, without a lock on the audio side:
// - the nine parameter fields are lock-free atomics (relaxed), so getState, setState and the
//   parameter step each read or write whole values and never tear;
// - the derived coefficients belong to the audio thread while it processes: setState does not
//   touch them but raises coefficientsStale, and process recomputes them at the start of its next
//   block (at most one update per block); the kernels read a per-block copy of them.
// Construction, initialize and setActive still update the coefficients directly: the host never
// runs them during process.
class VornProcessor : public Steinberg::Vst::AudioEffect, public Steinberg::ITimerCallback
{
public:
	// UI thread: creation and destruction. The timer ticks on the constructing thread.
	VornProcessor ();
	~VornProcessor () override;

	static Steinberg::FUnknown* createInstance (void* context);

	//--- IPluginBase: UI thread, never during process.
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API terminate () SMTG_OVERRIDE;

	//--- IConnectionPoint: UI thread; may overlap process.
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;

	//--- IComponent: UI thread. setActive never during process; setState and getState may
	// overlap it.
	Steinberg::tresult PLUGIN_API setActive (Steinberg::TBool state) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;

	//--- IAudioProcessor: UI thread, never during process; process itself on the audio thread.
	// setupProcessing answers kInvalidArgument for a rate that is not finite and positive or a
	// block size below 1, and keeps the previous setup.
	Steinberg::tresult PLUGIN_API canProcessSampleSize (Steinberg::int32 symbolicSampleSize)
	    SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setupProcessing (Steinberg::Vst::ProcessSetup& setup)
	    SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;

	//--- ITimerCallback: UI thread (the constructing thread's run loop); may overlap process.
	void onTimer (Steinberg::Timer* timer) override;

	// The coefficients the next block's kernel uses; for tests and diagnostics, while no
	// process runs.
	const Coefficients& coefficientsForTest () const { return coefficients; }
	// Any thread: takes the queue mutex.
	size_t queuedMessageCountForTest ();

private:
	void updateCoefficients ();
	void assignSwitchDefaults ();
	void assignDefaults ();
	bool applyParameterChanges (Steinberg::Vst::IParameterChanges* changes);
	bool applyParameter (Steinberg::Vst::ParamID id, double value);
	bool hasSideChain (const Steinberg::Vst::ProcessData& data);
	void processBlock (Steinberg::Vst::ProcessData& data);
	void sendPlotBlock (uint64_t blockSize, size_t queueCapacity);

	void processSamples32 (float** in, int64_t numIn, float** aux, int64_t numAux, float** out,
	                       int64_t numOut, int64_t numSamples, bool merge, uint8_t* plot);
	void processSamples64 (double** in, int64_t numIn, double** aux, int64_t numAux, double** out,
	                       int64_t numOut, int64_t numSamples, bool merge, uint8_t* plot);
	template <typename Sample>
	void processSamples (Sample** in, int64_t numIn, Sample** aux, int64_t numAux, Sample** out,
	                     int64_t numOut, int64_t numSamples, bool merge, uint8_t* plot);
	template <typename Sample, typename Envelope>
	void duckChannels (const DuckingStep<Sample, Envelope>& step, Sample** in, int64_t numIn,
	                   Sample** aux, int64_t numAux, Sample** out, int64_t numOut,
	                   int64_t numSamples, uint8_t* plot, int64_t recordsPerChannel);

	// Parameters, shared with the UI thread (see above); the constructor sets them to the
	// processor's defaults of the parameter table.
	std::atomic<bool> bypass{false};
	std::atomic<bool> mergeAux{false};
	std::atomic<bool> sync{false};
	std::atomic<bool> view2{false};
	std::atomic<double> attackNorm{0.0};
	std::atomic<double> releaseNorm{0.0};
	std::atomic<double> gainNorm{0.0};
	std::atomic<double> lpfQNorm{0.0};
	std::atomic<double> filterTypeNorm{0.0};
	double sampleRate{44100.0};

	// Derived in updateCoefficients: attackCoef, releaseCoef, linearGain, filterKind, lpfCoefs.
	Coefficients coefficients{};
	std::atomic<bool> coefficientsStale{false};

	std::vector<ChannelState> channelStates;
	std::vector<uint8_t> plotBuffer;
	Steinberg::IPtr<Steinberg::Timer> timer;
	std::deque<Steinberg::IPtr<Steinberg::Vst::IMessage>> messageQueue;
	std::mutex queueMutex;
	// messageQueue's length for the audio thread's capacity check, without the lock: only the
	// audio thread appends, so the queue can only have shrunk since it read the count.
	std::atomic<size_t> queuedMessages{0};
	std::atomic<bool> viewOpen{false};

	static_assert (std::atomic<double>::is_always_lock_free, "parameters need lock-free doubles");
};

} // namespace ozu
