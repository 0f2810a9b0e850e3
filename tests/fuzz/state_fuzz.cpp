// The state stream into both components. Whatever the bytes, setState and setComponentState
// answer without harm and every parameter keeps a text. A state that the processor accepts reads
// back as a fixed point, a well-formed one byte for byte, and the controller given the
// processor's state shows the processor's values.
#include "fuzzplugin.h"

#include "host/statetransfer.h"

#include "vornids.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace ozu::fuzz;

constexpr size_t kStateSize = 52;
constexpr size_t kRequiredSize = 32; // the six fields before gain

struct Field
{
	ParamID id;
	size_t offset;
	bool isInt;
};

// The stream's layout, in parameter-ID order.
constexpr Field kFields[] = {
    {ozu::kMergeAuxId, 0, true},  {ozu::kBypassId, 4, true},      {ozu::kAttackId, 8, false},
    {ozu::kReleaseId, 16, false}, {ozu::kSyncId, 24, true},       {ozu::kView2Id, 28, true},
    {ozu::kGainId, 32, false},    {ozu::kFilterTypeId, 40, true}, {ozu::kLpfQId, 44, false}};

double fieldValue (const std::string& state, const Field& field)
{
	if (field.isInt)
	{
		int32 value;
		std::memcpy (&value, state.data () + field.offset, sizeof value);
		return value;
	}
	double value;
	std::memcpy (&value, state.data () + field.offset, sizeof value);
	return value;
}

// What getState itself writes: every integer field 0 or 1.
bool isWellFormed (const std::string& bytes)
{
	if (bytes.size () < kStateSize)
		return false;
	return std::all_of (std::begin (kFields), std::end (kFields),
	                    [&] (const Field& f) {
		                    return !f.isInt || fieldValue (bytes, f) == 0.0 ||
		                           fieldValue (bytes, f) == 1.0;
	                    });
}

void requireTextForEveryParameter (IEditController& controller)
{
	for (int32 i = 0; i < controller.getParameterCount (); ++i)
	{
		ParameterInfo info{};
		require (controller.getParameterInfo (i, info) == kResultOk, "a listed parameter is gone");
		const ParamValue value = controller.getParamNormalized (info.id);
		String128 text{};
		text[127] = 1;
		require (controller.getParamStringByValue (info.id, value, text) == kResultOk,
		         "a parameter's value has no text");
		require (std::find (text, text + 128, 0) != text + 128, "a text runs past its buffer");
		controller.normalizedParamToPlain (info.id, value);
	}
}

// A value inside [0, 1] reaches the controller's parameter unchanged.
void requireControllerShows (IEditController& controller, const std::string& state)
{
	for (const Field& field : kFields)
	{
		const double value = fieldValue (state, field);
		if (value >= 0.0 && value <= 1.0)
			require (controller.getParamNormalized (field.id) == value,
			         "the controller shows another value than the processor's state");
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	const std::string bytes (reinterpret_cast<const char*> (data), size);
	FuzzPlugin plugin;
	const tresult accepted = plugin.component->setState (ozu::host::stateStream (bytes));
	require ((accepted == kResultOk) == (size >= kRequiredSize),
	         "setState accepts exactly the streams that hold the first six fields");
	plugin.controller->setComponentState (ozu::host::stateStream (bytes));
	requireTextForEveryParameter (*plugin.controller);
	if (accepted != kResultOk)
		return 0;

	const std::string state = ozu::host::readState (plugin.component);
	require (state.size () == kStateSize, "getState writes 52 bytes");
	require (plugin.component->setState (ozu::host::stateStream (state)) == kResultOk,
	         "the processor refuses its own state");
	require (ozu::host::readState (plugin.component) == state,
	         "a state read back changes when set again");
	if (isWellFormed (bytes))
		require (std::equal (state.begin (), state.end (), bytes.begin ()),
		         "a well-formed state does not read back byte for byte");

	if (plugin.controller->setComponentState (ozu::host::stateStream (state)) == kResultOk)
		requireControllerShows (*plugin.controller, state);
	return 0;
}
