// MIDI controllers 72 and 73 of bus 0 steer Release and Attack; nothing else is mapped.
#include "controllerhost.h"

#include "vornids.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// The out id starts here, and a refused assignment must leave it unchanged.
constexpr ParamID kUntouched = 0xDEADBEEF;

// One assignment query: bus, channel and controller number go in, and the expected result and
// parameter id come out.
struct MappingCase
{
	int32 bus;
	int16 channel;
	CtrlNumber controllerNumber;
	tresult result;
	ParamID id;
};

// Channels 0, 15 and 9 all map, so the channel does not matter. Controllers 71, 74, 0 and pitch
// bend are refused, and so are buses 1 and -1.
const std::vector<MappingCase> kMappings = {
    {0, 0, 72, kResultOk, kReleaseId},    {0, 0, 73, kResultOk, kAttackId},
    {0, 15, 72, kResultOk, kReleaseId},   {0, 9, 73, kResultOk, kAttackId},
    {0, 0, 74, kResultFalse, kUntouched}, {0, 0, 71, kResultFalse, kUntouched},
    {0, 0, 0, kResultFalse, kUntouched},  {0, 0, kPitchBend, kResultFalse, kUntouched},
    {1, 0, 72, kResultFalse, kUntouched}, {-1, 0, 73, kResultFalse, kUntouched},
};

TEST (ControllerMidiMapping, AssignmentTable)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	auto mapping = FUnknownPtr<IMidiMapping> (host.object);
	ASSERT_TRUE (mapping);
	for (const MappingCase& c : kMappings)
	{
		ParamID id = kUntouched;
		EXPECT_EQ (mapping->getMidiControllerAssignment (c.bus, c.channel, c.controllerNumber, id),
		           c.result)
		    << "bus " << c.bus << " channel " << c.channel << " cc " << c.controllerNumber;
		// On a refusal the id must still read kUntouched.
		EXPECT_EQ (id, c.id) << "bus " << c.bus << " cc " << c.controllerNumber;
	}
}

} // namespace
} // namespace ozu::test
