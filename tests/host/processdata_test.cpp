/*
 * Checks HostProcessData, which builds a ProcessData with its own sample buffers from a sample
 * type, a block length, and a list of channel counts per input bus and per output bus. Typed
 * accessors return a channel's buffer, or nullptr for a missing bus, a missing channel or the
 * wrong sample type. The tests also cover clearing, in-place buffer sharing, silence flags,
 * clamping of the sample count, and passing parameter-change pointers through.
 */
#include "host/parameterchanges.h"
#include "host/processdata.h"

#include <gtest/gtest.h>

namespace ozu
{
namespace host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST (HostProcessData, LaysOutBusesFor32BitSamples)
{
	// {2, 1} makes two input buses, with two channels and one channel. {2} makes one output bus
	// with two channels.
	HostProcessData data (kSample32, 8, {2, 1}, {2});
	ProcessData& d = data.data ();
	EXPECT_EQ (d.symbolicSampleSize, kSample32);
	EXPECT_EQ (d.numSamples, 8);
	ASSERT_EQ (d.numInputs, 2);
	ASSERT_EQ (d.numOutputs, 1);
	EXPECT_EQ (d.inputs[0].numChannels, 2);
	EXPECT_EQ (d.inputs[1].numChannels, 1);
	EXPECT_EQ (d.outputs[0].numChannels, 2);
	EXPECT_EQ (d.inputs[1].channelBuffers32[0], data.input<float> (1, 0));
	EXPECT_EQ (d.outputs[0].channelBuffers32[1], data.output<float> (0, 1));
	// Inputs and outputs get separate buffers unless they are shared, and new buffers start at
	// zero.
	EXPECT_NE (data.input<float> (0, 0), data.output<float> (0, 0));
	for (int32 n = 0; n < 8; ++n)
		EXPECT_EQ (data.input<float> (0, 1)[n], 0.f);
	// No such bus, channel or sample type.
	EXPECT_EQ (data.input<float> (2, 0), nullptr);
	EXPECT_EQ (data.input<float> (1, 1), nullptr);
	// Asking a 32-bit layout for double buffers gives nullptr; the float buffers are not
	// reinterpreted.
	EXPECT_EQ (data.input<double> (0, 0), nullptr);
}

TEST (HostProcessData, LaysOutBusesFor64BitSamples)
{
	HostProcessData data (kSample64, 4, {2}, {2, 2});
	ProcessData& d = data.data ();
	EXPECT_EQ (d.symbolicSampleSize, kSample64);
	EXPECT_EQ (d.outputs[1].channelBuffers64[1], data.output<double> (1, 1));
	EXPECT_EQ (data.output<float> (0, 0), nullptr);
	data.output<double> (1, 1)[3] = 0.5;
	// clear zeroes the sample contents of the buffers.
	data.clear ();
	EXPECT_EQ (data.output<double> (1, 1)[3], 0.0);
}

TEST (HostProcessData, SharesBuffersForInPlaceProcessing)
{
	HostProcessData data (kSample32, 4, {2}, {1});
	// Output bus 0 has one channel and input bus 0 has two; after sharing, output channel 0 points
	// at input channel 0, both through the accessor and in ProcessData itself.
	data.shareBuffers (0, 0);
	EXPECT_EQ (data.output<float> (0, 0), data.input<float> (0, 0));
	EXPECT_EQ (data.data ().outputs[0].channelBuffers32[0], data.input<float> (0, 0));
}

TEST (HostProcessData, CarriesSilenceFlagsSampleCountAndParameterChanges)
{
	HostProcessData data (kSample32, 16, {2}, {2});
	data.setInputSilence (0, 0b11);
	EXPECT_EQ (data.data ().inputs[0].silenceFlags, 0b11u);
	EXPECT_EQ (data.inputSilence (0), 0b11u);
	data.data ().outputs[0].silenceFlags = 0b01;
	EXPECT_EQ (data.outputSilence (0), 0b01u);
	// The silence of a bus that does not exist reads as 0.
	EXPECT_EQ (data.outputSilence (5), 0u);

	data.setNumSamples (12);
	EXPECT_EQ (data.data ().numSamples, 12);
	// 99 is clamped to 16, the block length given to the constructor.
	data.setNumSamples (99); // never beyond the buffers
	EXPECT_EQ (data.data ().numSamples, 16);

	ParameterChanges in;
	ParameterChanges out;
	// The parameter-change objects are stored by address, so ProcessData points at the caller's
	// objects.
	data.setInputParameterChanges (&in);
	data.setOutputParameterChanges (&out);
	EXPECT_EQ (data.data ().inputParameterChanges, &in);
	EXPECT_EQ (data.data ().outputParameterChanges, &out);
}

TEST (HostProcessData, AllowsBusesWithoutChannels)
{
	// An input bus with no channels still counts as a bus. An empty output list gives zero outputs
	// and a null outputs pointer.
	HostProcessData data (kSample32, 4, {0}, {});
	EXPECT_EQ (data.data ().inputs[0].numChannels, 0);
	EXPECT_EQ (data.data ().numOutputs, 0);
	EXPECT_EQ (data.data ().outputs, nullptr);
}

} // namespace
} // namespace host
} // namespace ozu
