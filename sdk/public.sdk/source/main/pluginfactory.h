// The plug-in factory: the module's list of classes and how to create them.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <vector>

namespace Steinberg {

// The factory behind GetPluginFactory: records are added with registerClass, normally from the
// DEF_CLASS macros, and read by index through the IPluginFactory getters.
class CPluginFactory : public IPluginFactory3
{
public:
	// info is copied and handed out unchanged by getFactoryInfo.
	CPluginFactory (const PFactoryInfo& info);
	virtual ~CPluginFactory ();

	// Each keeps a copy of the record with its create function and context, in call order.
	bool registerClass (const PClassInfo* info, FUnknown* (*createFunc) (void*),
	                    void* context = nullptr);
	bool registerClass (const PClassInfo2* info, FUnknown* (*createFunc) (void*),
	                    void* context = nullptr);
	bool registerClass (const PClassInfoW* info, FUnknown* (*createFunc) (void*),
	                    void* context = nullptr);

	// Compares against the UTF-16 ID, which every entry carries.
	bool isClassRegistered (const FUID& cid);
	// Afterwards countClasses gives 0 and createInstance finds nothing; the factory info is kept.
	void removeAllClasses ();

	// addRef and release are defined by hand with atomic counting; queryInterface answers for the
	// three factory interfaces and FUnknown.
	DECLARE_FUNKNOWN_METHODS

	//--- IPluginFactory
	tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) SMTG_OVERRIDE;
	int32 PLUGIN_API countClasses () SMTG_OVERRIDE;
	tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) SMTG_OVERRIDE;
	tresult PLUGIN_API createInstance (FIDString cid, FIDString _iid, void** obj) SMTG_OVERRIDE;

	//--- IPluginFactory2
	tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) SMTG_OVERRIDE;

	//--- IPluginFactory3
	tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) SMTG_OVERRIDE;
	tresult PLUGIN_API setHostContext (FUnknown* context) SMTG_OVERRIDE;

protected:
	// One registered class: its record in the form it was given, plus what is needed to build an
	// instance.
	struct PClassEntry
	{
		// Meaningful only when isUnicode is false; value-initialized otherwise.
		PClassInfo2 info8;
		// Filled for every entry, converted from info8 for 8-bit registrations.
		PClassInfoW info16;
		// Returns an instance holding one reference, or null; createInstance releases that
		// reference after its query.
		FUnknown* (*createFunc) (void*);
		// Passed back to createFunc unchanged on each creation.
		void* context;
		// True when registered with a PClassInfoW, which makes getClassInfo and getClassInfo2
		// answer kResultFalse.
		bool isUnicode;
	};

	PFactoryInfo factoryInfo;
	// Registration order is the index order used by countClasses and the getters; duplicates are
	// kept.
	std::vector<PClassEntry> classes;

private:
	// Bounds-checked access that gives null for any index outside 0 to size − 1.
	const PClassEntry* entryAt (int32 index) const;
};

// The module's one factory; the factory's destructor clears it.
extern CPluginFactory* gPluginFactory;

} // namespace Steinberg

// Factory definition macros. The records are function-local statics: built once, thread-safely,
// and built again on a later call if building one threw.
#define BEGIN_FACTORY(vendor, url, email, flags)                                              \
	using namespace Steinberg;                                                                 \
	SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory ()                         \
	{                                                                                          \
		if (!gPluginFactory)                                                                   \
		{                                                                                      \
			static PFactoryInfo factoryInfo (vendor, url, email, flags);                       \
			gPluginFactory = new CPluginFactory (factoryInfo);

// Like BEGIN_FACTORY, but builds FactoryClass, which must be constructible from a PFactoryInfo and
// convertible to CPluginFactory*.
#define BEGIN_FACTORY_CLASS(FactoryClass, vendor, url, email, flags)                          \
	using namespace Steinberg;                                                                 \
	SMTG_EXPORT_SYMBOL IPluginFactory* PLUGIN_API GetPluginFactory ()                         \
	{                                                                                          \
		if (!gPluginFactory)                                                                   \
		{                                                                                      \
			static PFactoryInfo factoryInfo (vendor, url, email, flags);                       \
			gPluginFactory = new FactoryClass (factoryInfo);

// Must stand between a BEGIN_FACTORY macro and END_FACTORY, where gPluginFactory has just been
// built. The ID goes through a local TUID, so cid can be anything a TUID can be initialized from.
#define DEF_CLASS(cid, cardinality, category, name, createMethod)                             \
	{                                                                                          \
		TUID lcid = cid;                                                                       \
		static PClassInfo componentClass (lcid, cardinality, category, name);                 \
		gPluginFactory->registerClass (&componentClass, createMethod);                         \
	}

// Hands cid to the PClassInfo constructor directly, without the local copy.
#define DEF_CLASS1(cid, cardinality, category, name, createMethod)                            \
	{                                                                                          \
		static PClassInfo componentClass (cid, cardinality, category, name);                  \
		gPluginFactory->registerClass (&componentClass, createMethod);                         \
	}

// Registers the extended 8-bit record with class flags, subcategories and versions.
#define DEF_CLASS2(cid, cardinality, category, name, classFlags, subCategories, version,      \
                   sdkVersion, createMethod)                                                   \
	{                                                                                          \
		TUID lcid = cid;                                                                       \
		static PClassInfo2 componentClass (lcid, cardinality, category, name, classFlags,      \
		                                   subCategories, nullptr, version, sdkVersion);       \
		gPluginFactory->registerClass (&componentClass, createMethod);                         \
	}

// The Unicode record is reported only through getClassInfoUnicode; the 8-bit getters answer
// kResultFalse for it.
#define DEF_CLASS_W(cid, cardinality, category, name, classFlags, subCategories, version,     \
                    sdkVersion, createMethod)                                                  \
	{                                                                                          \
		TUID lcid = cid;                                                                       \
		static PClassInfoW componentClass (lcid, cardinality, category, name, classFlags,      \
		                                   subCategories, nullptr, version, sdkVersion);       \
		gPluginFactory->registerClass (&componentClass, createMethod);                         \
	}

// The first call returns the newly built factory, and each later call while it exists adds a
// reference, so every caller owns one. The last release deletes the factory and clears the global,
// and the next call builds it again.
#define END_FACTORY                                                                            \
	}                                                                                          \
	else gPluginFactory->addRef ();                                                            \
	return gPluginFactory;                                                                     \
	}
