/*
 * Implements the host application object a component receives. getName copies the host's name as
 * UTF-16, createInstance makes the host's message and attribute-list objects, and queryInterface
 * also hands out the run loop given at construction.
 */
#include "host/hostcontext.h"
#include "host/runloop.h"

#include "base/source/fstring.h"
#include "host/attributelist.h"

#include <cstring>

namespace ozu
{
namespace host
{

using namespace Steinberg;

HostContext::HostContext (Linux::IRunLoop* runLoop, std::string name)
    : loop (runLoop), name (std::move (name))
{
}

tresult PLUGIN_API HostContext::getName (Vst::String128 out)
{
	if (!out)
		return kInvalidArgument;
	String text (name.c_str (), kCP_Utf8);
	// Converted from UTF-8 and cut at 127 code units, which leaves room for the terminator in the
	// 128 units of String128.
	text.copyTo16 (out, 0, 127);
	return kResultTrue;
}

tresult PLUGIN_API HostContext::createInstance (TUID cid, TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !iid)
		return kInvalidArgument;
	// cid and iid must both name the same interface; any other pair answers kResultFalse with *obj
	// null.
	if (FUnknownPrivate::iidEqual (cid, Vst::IMessage::iid) &&
	    FUnknownPrivate::iidEqual (iid, Vst::IMessage::iid))
	{
		*obj = static_cast<Vst::IMessage*> (new Message);
		return kResultTrue;
	}
	if (FUnknownPrivate::iidEqual (cid, Vst::IAttributeList::iid) &&
	    FUnknownPrivate::iidEqual (iid, Vst::IAttributeList::iid))
	{
		*obj = static_cast<Vst::IAttributeList*> (new AttributeList);
		return kResultTrue;
	}
	return kResultFalse;
}

tresult PLUGIN_API HostContext::queryInterface (const TUID iid, void** obj)
{
	// The run loop is its own object; DAWs hand it out the same way.
	if (handOutRunLoop (loop, iid, obj))
		return kResultOk;
	return RefCounted::queryInterface (iid, obj);
}

} // namespace host
} // namespace ozu
