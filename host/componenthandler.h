// The host side of a controller's edits: records every call in order, for tests and tools.
#pragma once

#include "host/refcounted.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ozu
{
namespace host
{

// Reference counted; the destructor is private, so the object is freed only through release.
class ComponentHandler
    : public RefCounted<Steinberg::Vst::IComponentHandler, Steinberg::Vst::IComponentHandler2>
{
public:
	// One recorded call; the fields its kind does not use keep their defaults.
	struct Call
	{
		enum Kind
		{
			kBeginEdit,
			kPerformEdit,
			kEndEdit,
			kRestartComponent,
			kSetDirty,
			kRequestOpenEditor,
			kStartGroupEdit,
			kFinishGroupEdit
		};
		Kind kind;
		Steinberg::Vst::ParamID id{0};         // the edits
		Steinberg::Vst::ParamValue value{0.0}; // performEdit
		Steinberg::int32 flags{0};             // restartComponent; setDirty's state as 0/1
		std::string name;                      // requestOpenEditor
		// Set by record, and not compared by operator==.
		std::thread::id thread;

		bool operator== (const Call& other) const;
	};

	ComponentHandler () = default;

	//--- IComponentHandler
	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue valueNormalized) override;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

	//--- IComponentHandler2
	Steinberg::tresult PLUGIN_API setDirty (Steinberg::TBool state) override;
	Steinberg::tresult PLUGIN_API requestOpenEditor (Steinberg::FIDString name) override;
	Steinberg::tresult PLUGIN_API startGroupEdit () override;
	Steinberg::tresult PLUGIN_API finishGroupEdit () override;

	std::vector<Call> calls () const;
	void clear ();

private:
	virtual ~ComponentHandler () = default;
	Steinberg::tresult record (Call call);

	// Mutable so that the const calls() can lock it.
	mutable std::mutex mutex;
	// Calls in the order they took the lock.
	std::vector<Call> recorded;
};

} // namespace host
} // namespace ozu
