// FUnknown for small objects that implement a few interfaces: answers FUnknown (as the first
// interface) and each listed one, counts references from one and deletes the object at zero.
// Objects handed to a host (run-loop handlers, host objects given to plug-ins) may be released on
// two threads at once, so release is one atomic decrement and never reads the count again.
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace Steinberg
{

template <typename First, typename... Rest> class RefCounted : public First, public Rest...
{
public:
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		if (FUnknownPrivate::iidEqual (iid, FUnknown::iid))
		{
			hand<First> (obj);
			return kResultOk;
		}
		if ((answers<First> (iid, obj) || ... || answers<Rest> (iid, obj)))
			return kResultOk;
		*obj = nullptr;
		return kNoInterface;
	}

	uint32 PLUGIN_API addRef () override { return ++refCount; }

	uint32 PLUGIN_API release () override
	{
		uint32 left = --refCount;
		if (left == 0)
			delete this;
		return left;
	}

protected:
	virtual ~RefCounted () = default;

private:
	template <typename Interface> bool answers (const TUID iid, void** obj)
	{
		if (!FUnknownPrivate::iidEqual (iid, Interface::iid))
			return false;
		hand<Interface> (obj);
		return true;
	}

	template <typename Interface> void hand (void** obj)
	{
		addRef ();
		*obj = static_cast<Interface*> (this);
	}

	std::atomic<uint32> refCount{1};
};

} // namespace Steinberg
