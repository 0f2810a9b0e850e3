// Basic types, reference counting and the base object of the view kit.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#ifndef VSTGUI_ENABLE_DEPRECATED_METHODS
// Set to 1 only when the build has not already defined it, so a build can turn it off by defining
// 0 beforehand.
#define VSTGUI_ENABLE_DEPRECATED_METHODS 1
#endif

// Both macros expand to their argument alone: the message is dropped and no deprecation attribute
// is added.
#define VSTGUI_DEPRECATED(x) x
#define VSTGUI_DEPRECATED_MSG(x, msg) x

namespace VSTGUI
{

using CCoord = double;
using IdStringPtr = const char*;
using UTF8StringPtr = const char*;
using UTF8StringBuffer = char*;

// The default notify answers kMessageUnknown, meaning the message was not handled.
enum CMessageResult
{
	kMessageUnknown = 0,
	kMessageNotified = 1
};

// remember adds a reference and forget drops one; the implementation decides when the object is
// deleted.
class IReference
{
public:
	virtual ~IReference () noexcept = default;
	virtual void forget () = 0;
	virtual void remember () = 0;
};

// The count starts at 1: the creator holds the first reference.
template <typename T> class ReferenceCounted : virtual public IReference
{
public:
	ReferenceCounted () = default;
	~ReferenceCounted () noexcept override = default;
	// A copy starts with its own count of 1, and assignment leaves the target's count unchanged,
	// so references never travel with a copy.
	ReferenceCounted (const ReferenceCounted&) {}
	ReferenceCounted& operator= (const ReferenceCounted&) { return *this; }

	void forget () override
	{
		// At zero, beforeDelete runs while the object is still whole, and then the object deletes
		// itself; nothing may touch it after that forget.
		if (--nbReference == 0)
		{
			beforeDelete ();
			delete this;
		}
	}
	void remember () override { ++nbReference; }
	// ParameterChangeListener reads this to tell that its own reference is the only one left.
	virtual int32_t getNbReference () const { return nbReference; }

private:
	virtual void beforeDelete () {}
	// T is int32_t or std::atomic<int32_t>, chosen through the two aliases below.
	T nbReference{1};
};

using AtomicReferenceCounted = ReferenceCounted<std::atomic<int32_t>>;
using NonAtomicReferenceCounted = ReferenceCounted<int32_t>;

// The count is not atomic, so a view object's references must only be changed from one thread.
class CBaseObject : public NonAtomicReferenceCounted
{
public:
	CBaseObject () = default;
	~CBaseObject () noexcept override = default;
	CBaseObject (const CBaseObject&) = default;
	CBaseObject& operator= (const CBaseObject&) = default;

	virtual CMessageResult notify (CBaseObject* /*sender*/, IdStringPtr /*message*/)
	{
		return kMessageUnknown;
	}
	// Null unless a class uses CLASS_METHODS, which copy-constructs the object.
	virtual CBaseObject* newCopy () const { return nullptr; }
};

#define CLASS_METHODS(name, parent)                                                                \
	CBaseObject* newCopy () const override                                                         \
	{                                                                                              \
		return new name (*this);                                                                   \
	}
#define CLASS_METHODS_NOCOPY(name, parent)                                                         \
	CBaseObject* newCopy () const override                                                         \
	{                                                                                              \
		return nullptr;                                                                            \
	}
// Makes newCopy pure, so the class that uses it cannot be instantiated.
#define CLASS_METHODS_VIRTUAL(name, parent) CBaseObject* newCopy () const override = 0;

// Holds one reference to an IReference-derived object.
template <class I> class SharedPointer
{
public:
	SharedPointer () noexcept = default;
	// With remember false the pointer adopts a reference the caller already holds instead of
	// adding one.
	SharedPointer (I* p, bool remember = true) noexcept : ptr (p)
	{
		if (ptr && remember)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& other) noexcept : ptr (other.ptr)
	{
		if (ptr)
			ptr->remember ();
	}
	template <class T> SharedPointer (const SharedPointer<T>& other) noexcept : ptr (other.get ())
	{
		if (ptr)
			ptr->remember ();
	}
	SharedPointer (SharedPointer&& other) noexcept : ptr (other.ptr) { other.ptr = nullptr; }
	~SharedPointer () noexcept
	{
		if (ptr)
			ptr->forget ();
	}

	// The new object is remembered before the old one is forgotten, so assigning an object that
	// only the old one keeps alive does not delete it first.
	SharedPointer& operator= (I* p) noexcept
	{
		if (p != ptr)
		{
			if (p)
				p->remember ();
			if (ptr)
				ptr->forget ();
			ptr = p;
		}
		return *this;
	}
	SharedPointer& operator= (const SharedPointer& other) noexcept { return *this = other.ptr; }
	// Moving hands the reference over without touching the count and leaves the source empty.
	SharedPointer& operator= (SharedPointer&& other) noexcept
	{
		if (this != &other)
		{
			if (ptr)
				ptr->forget ();
			ptr = other.ptr;
			other.ptr = nullptr;
		}
		return *this;
	}

	I* get () const noexcept { return ptr; }
	I* operator->() const noexcept { return ptr; }
	// The implicit conversion lets a SharedPointer be passed wherever a raw pointer is expected,
	// without a reference being added.
	operator I* () const noexcept { return ptr; }
	// Null when the object is not a T.
	template <class T> T* cast () const { return dynamic_cast<T*> (ptr); }

private:
	I* ptr{nullptr};
};

// Takes over the single reference that a fresh object starts with.
template <class I> inline SharedPointer<I> owned (I* p) noexcept
{
	// For a fresh object with count 1, owned leaves it at 1 held by the pointer, while shared
	// would raise it to 2 and leave an extra reference for the caller to forget.
	return SharedPointer<I> (p, false);
}

template <class I> inline SharedPointer<I> shared (I* p) noexcept
{
	return SharedPointer<I> (p, true);
}

template <class T, class... Args> inline SharedPointer<T> makeOwned (Args&&... args)
{
	// Creates the object and adopts its initial reference, so the returned pointer is its only
	// owner.
	return SharedPointer<T> (new T (std::forward<Args> (args)...), false);
}

} // namespace VSTGUI
