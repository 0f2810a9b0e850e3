/*
 * Records each IComponentHandler and IComponentHandler2 call as a Call, together with the calling
 * thread. The list is guarded by a mutex, so calls from the plugin's threads and reads by tests do
 * not race. Every handler method answers kResultOk.
 */
#include "host/componenthandler.h"

namespace ozu
{
namespace host
{

using namespace Steinberg;
using Vst::ParamID;

// The thread is left out, so tests can compare recorded sequences without knowing thread ids.
bool ComponentHandler::Call::operator== (const Call& other) const
{
	return kind == other.kind && id == other.id && value == other.value && flags == other.flags &&
	       name == other.name;
}

tresult ComponentHandler::record (Call call)
{
	// The thread id is taken before locking; it is the caller's thread.
	call.thread = std::this_thread::get_id ();
	std::lock_guard<std::mutex> lock (mutex);
	recorded.push_back (std::move (call));
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::beginEdit (ParamID id)
{
	return record ({Call::kBeginEdit, id, 0.0, 0, {}, {}});
}

tresult PLUGIN_API ComponentHandler::performEdit (ParamID id, Vst::ParamValue valueNormalized)
{
	return record ({Call::kPerformEdit, id, valueNormalized, 0, {}, {}});
}

tresult PLUGIN_API ComponentHandler::endEdit (ParamID id)
{
	return record ({Call::kEndEdit, id, 0.0, 0, {}, {}});
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32 flags)
{
	return record ({Call::kRestartComponent, 0, 0.0, flags, {}, {}});
}

tresult PLUGIN_API ComponentHandler::setDirty (TBool state)
{
	// TBool is stored in flags as 0 or 1.
	return record ({Call::kSetDirty, 0, 0.0, state ? 1 : 0, {}, {}});
}

tresult PLUGIN_API ComponentHandler::requestOpenEditor (FIDString name)
{
	// A null name is recorded as an empty string.
	return record ({Call::kRequestOpenEditor, 0, 0.0, 0, name ? name : "", {}});
}

tresult PLUGIN_API ComponentHandler::startGroupEdit ()
{
	return record ({Call::kStartGroupEdit, 0, 0.0, 0, {}, {}});
}

tresult PLUGIN_API ComponentHandler::finishGroupEdit ()
{
	return record ({Call::kFinishGroupEdit, 0, 0.0, 0, {}, {}});
}

// Returns a copy made under the lock, so the caller can read it while recording goes on.
std::vector<ComponentHandler::Call> ComponentHandler::calls () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return recorded;
}

void ComponentHandler::clear ()
{
	std::lock_guard<std::mutex> lock (mutex);
	recorded.clear ();
}

} // namespace host
} // namespace ozu
