/*
 * Keeps the module's class records in registration order and creates instances by class ID when
 * the host asks. Each registerClass overload copies the record into a PClassEntry. The UTF-16 form
 * is filled for every entry, and the 8-bit form only for records given in 8-bit form. The
 * getClassInfo calls read entries by index through entryAt, while createInstance searches by the
 * 16-byte class ID. The reference count changes atomically, and the last release deletes the
 * factory, whose destructor clears gPluginFactory.
 */
#include "public.sdk/source/main/pluginfactory.h"

#include <cstring>

namespace Steinberg
{

CPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory (const PFactoryInfo& info)
    : factoryInfo (info){FUNKNOWN_CTOR}

      CPluginFactory::~CPluginFactory ()
{
	// Only the global's own factory clears it, so deleting any other instance leaves the global in
	// place.
	if (gPluginFactory == this)
		gPluginFactory = nullptr;
	FUNKNOWN_DTOR
}

// Not IMPLEMENT_REFCOUNT: its release reads the count again after the decrement, which races
// with a release on another thread. Hosts may share the factory across threads.
uint32 PLUGIN_API CPluginFactory::addRef ()
{
	return FUnknownPrivate::atomicAdd (__funknownRefCount, 1);
}

uint32 PLUGIN_API CPluginFactory::release ()
{
	// atomicAdd returns the new count, so only the thread that brings it to zero deletes.
	const int32 left = FUnknownPrivate::atomicAdd (__funknownRefCount, -1);
	if (left == 0)
		delete this;
	return static_cast<uint32> (left);
}

tresult PLUGIN_API CPluginFactory::queryInterface (const TUID _iid, void** obj)
{
	// A query for FUnknown gets the IPluginFactory base, so every FUnknown query on this object
	// gives the same pointer.
	QUERY_INTERFACE (_iid, obj, IPluginFactory::iid, IPluginFactory)
	QUERY_INTERFACE (_iid, obj, IPluginFactory2::iid, IPluginFactory2)
	QUERY_INTERFACE (_iid, obj, IPluginFactory3::iid, IPluginFactory3)
	QUERY_INTERFACE (_iid, obj, FUnknown::iid, IPluginFactory)
	*obj = nullptr;
	return kNoInterface;
}

bool CPluginFactory::registerClass (const PClassInfo* info, FUnknown* (*createFunc) (void*),
                                    void* context)
{
	if (!info || !createFunc)
		return false;
	// Only ID, cardinality, category and name are copied; the remaining PClassInfo2 fields keep
	// what its default constructor gives them.
	PClassInfo2 info2;
	memcpy (info2.cid, info->cid, sizeof (TUID));
	info2.cardinality = info->cardinality;
	memcpy (info2.category, info->category, sizeof (info->category));
	memcpy (info2.name, info->name, sizeof (info->name));
	return registerClass (&info2, createFunc, context);
}

bool CPluginFactory::registerClass (const PClassInfo2* info, FUnknown* (*createFunc) (void*),
                                    void* context)
{
	if (!info || !createFunc)
		return false;
	PClassEntry entry{};
	entry.info8 = *info;
	// The UTF-16 record is filled for 8-bit entries too, so isClassRegistered, getClassInfoUnicode
	// and createInstance can read info16 for every entry.
	entry.info16.fromAscii (*info);
	entry.createFunc = createFunc;
	entry.context = context;
	entry.isUnicode = false;
	classes.push_back (entry);
	return true;
}

bool CPluginFactory::registerClass (const PClassInfoW* info, FUnknown* (*createFunc) (void*),
                                    void* context)
{
	if (!info || !createFunc)
		return false;
	// info8 stays value-initialized for a Unicode entry; the 8-bit getters refuse such entries
	// instead of reading it.
	PClassEntry entry{};
	entry.info16 = *info;
	entry.createFunc = createFunc;
	entry.context = context;
	entry.isUnicode = true;
	classes.push_back (entry);
	return true;
}

bool CPluginFactory::isClassRegistered (const FUID& cid)
{
	for (const auto& entry : classes)
		if (FUnknownPrivate::iidEqual (cid, entry.info16.cid))
			return true;
	return false;
}

void CPluginFactory::removeAllClasses ()
{
	classes.clear ();
}

const CPluginFactory::PClassEntry* CPluginFactory::entryAt (int32 index) const
{
	// A negative or past-the-end index gives null, which each getter turns into kInvalidArgument.
	if (index < 0 || index >= static_cast<int32> (classes.size ()))
		return nullptr;
	return &classes[static_cast<size_t> (index)];
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
	if (!info)
		return kInvalidArgument;
	*info = factoryInfo;
	return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses ()
{
	return static_cast<int32> (classes.size ());
}

tresult PLUGIN_API CPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
	const PClassEntry* entry = entryAt (index);
	if (!info || !entry)
		return kInvalidArgument;
	// A Unicode-only class has no 8-bit record, so the caller gets an empty one and kResultFalse.
	if (entry->isUnicode)
	{
		*info = PClassInfo ();
		return kResultFalse;
	}
	memcpy (info->cid, entry->info8.cid, sizeof (TUID));
	info->cardinality = entry->info8.cardinality;
	memcpy (info->category, entry->info8.category, sizeof (info->category));
	memcpy (info->name, entry->info8.name, sizeof (info->name));
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
	const PClassEntry* entry = entryAt (index);
	if (!info || !entry)
		return kInvalidArgument;
	if (entry->isUnicode)
	{
		*info = PClassInfo2 ();
		return kResultFalse;
	}
	*info = entry->info8;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
	const PClassEntry* entry = entryAt (index);
	if (!info || !entry)
		return kInvalidArgument;
	*info = entry->info16;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance (FIDString cid, FIDString _iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	// A null ID is treated like an unknown class rather than a bad argument.
	if (!cid || !_iid)
		return kNoInterface;
	// The first entry with a matching ID wins, so a class ID registered twice always creates from
	// the earlier registration.
	for (const auto& entry : classes)
	{
		if (memcmp (entry.info16.cid, cid, sizeof (TUID)) != 0)
			continue;
		FUnknown* instance = entry.createFunc (entry.context);
		if (!instance)
			return kNoInterface;
		// On success queryInterface holds its own reference, so releasing the creation reference
		// leaves the caller as owner; on failure the instance is released without being handed
		// out.
		tresult result = instance->queryInterface (_iid, obj);
		instance->release (); // the creation reference
		if (result != kResultOk)
			*obj = nullptr;
		// Every failure, including a refused interface, is reported as kNoInterface.
		return result == kResultOk ? kResultOk : kNoInterface;
	}
	return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* /*context*/)
{
	return kNotImplemented;
}

} // namespace Steinberg
