// FUnknown for the small handlers a plug-in registers with the host's Linux::IRunLoop: answers
// FUnknown and Interface, counts from one and deletes itself at zero. The plug-in and the run loop
// may drop their references on two threads at once, so release is one atomic decrement and never
// reads the count again.
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace Steinberg
{

template <typename Interface> class RunLoopHandler : public Interface
{
public:
	tresult PLUGIN_API queryInterface (const TUID _iid, void** obj) SMTG_OVERRIDE
	{
		QUERY_INTERFACE (_iid, obj, FUnknown::iid, Interface)
		QUERY_INTERFACE (_iid, obj, Interface::iid, Interface)
		*obj = nullptr;
		return kNoInterface;
	}

	uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return ++refCount; }

	uint32 PLUGIN_API release () SMTG_OVERRIDE
	{
		const uint32 left = --refCount;
		if (left == 0)
			delete this;
		return left;
	}

protected:
	virtual ~RunLoopHandler () = default;

private:
	std::atomic<uint32> refCount{1};
};

} // namespace Steinberg
