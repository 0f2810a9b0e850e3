// The parameter changes a host hands to process: one queue of (sample offset, value) points per
// parameter. Storage is reserved up front so that filling and reading need no allocation.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <atomic>
#include <memory>
#include <vector>

namespace ozu
{
namespace host
{

class ParamValueQueue : public Steinberg::Vst::IParamValueQueue
{
public:
	explicit ParamValueQueue (Steinberg::Vst::ParamID id = 0, size_t reservedPoints = 16);
	virtual ~ParamValueQueue () = default;

	//--- IParamValueQueue
	Steinberg::Vst::ParamID PLUGIN_API getParameterId () override { return id; }
	Steinberg::int32 PLUGIN_API getPointCount () override;
	Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
	                                        Steinberg::Vst::ParamValue& value) override;
	// Keeps the points ordered by offset; a point at an offset already present replaces it.
	Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset,
	                                        Steinberg::Vst::ParamValue value,
	                                        Steinberg::int32& index) override;

	//--- FUnknown (owned by its ParameterChanges; reference counting is not used to free it)
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

	void reset (Steinberg::Vst::ParamID newId);

private:
	struct Point
	{
		Steinberg::int32 offset;
		Steinberg::Vst::ParamValue value;
	};
	Steinberg::Vst::ParamID id;
	std::vector<Point> points;
};

class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
	explicit ParameterChanges (size_t reservedParameters = 16);
	virtual ~ParameterChanges () = default;

	//--- IParameterChanges
	Steinberg::int32 PLUGIN_API getParameterCount () override;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
	// The queue of `id`, added at the end if there is none yet.
	Steinberg::Vst::IParamValueQueue* PLUGIN_API
	addParameterData (const Steinberg::Vst::ParamID& id, Steinberg::int32& index) override;

	//--- FUnknown (held by the host, typically on the stack or as a member)
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

	// Convenience for hosts and tests: adds one point to the queue of `id`.
	void add (Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset,
	          Steinberg::Vst::ParamValue value);
	// Empties every queue (keeps the storage).
	void clear ();

private:
	std::vector<std::unique_ptr<ParamValueQueue>> queues; // storage, reused across blocks
	Steinberg::int32 used{0};
};

} // namespace host
} // namespace ozu
