// FUnknown for small objects that implement a few interfaces: answers FUnknown (as the first
// interface) and each listed one, counts references from one and deletes the object at zero.
// Objects handed to a host (run-loop handlers, host objects given to plug-ins) may be released on
// two threads at once, so release is one atomic decrement and never reads the count again.
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace ozu
{
namespace host
{

template <typename First, typename... Rest> class RefCounted : public First, public Rest...
{
public:
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
	{
		if (Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid))
		{
			hand<First> (obj);
			return Steinberg::kResultOk;
		}
		if ((answers<First> (iid, obj) || ... || answers<Rest> (iid, obj)))
			return Steinberg::kResultOk;
		*obj = nullptr;
		return Steinberg::kNoInterface;
	}

	Steinberg::uint32 PLUGIN_API addRef () override { return ++refCount; }

	Steinberg::uint32 PLUGIN_API release () override
	{
		Steinberg::uint32 left = --refCount;
		if (left == 0)
			delete this;
		return left;
	}

protected:
	virtual ~RefCounted () = default;

private:
	template <typename Interface> bool answers (const Steinberg::TUID iid, void** obj)
	{
		if (!Steinberg::FUnknownPrivate::iidEqual (iid, Interface::iid))
			return false;
		hand<Interface> (obj);
		return true;
	}

	template <typename Interface> void hand (void** obj)
	{
		addRef ();
		*obj = static_cast<Interface*> (this);
	}

	std::atomic<Steinberg::uint32> refCount{1};
};

} // namespace host
} // namespace ozu
