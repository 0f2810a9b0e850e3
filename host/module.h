// Loads a VST 3 bundle the way a Linux DAW does: dlopen the bundle's shared object, ModuleEntry,
// GetPluginFactory; on unload release the factory, ModuleExit, dlclose.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <memory>
#include <string>

namespace ozu
{
namespace host
{

class Module
{
public:
	using GetFactoryFunc = Steinberg::IPluginFactory* (*)();
	using EntryFunc = bool (*) (void*);
	using ExitFunc = bool (*) ();

	// `bundlePath` is the NAME.vst3 folder; its Contents/x86_64-linux/NAME.so is loaded.
	// Null on failure, with the reason in `error`.
	static std::unique_ptr<Module> load (const std::string& bundlePath, std::string& error);

	~Module (); // unload ()
	Module (const Module&) = delete;
	Module& operator= (const Module&) = delete;

	// The factory that loading obtained (the module's one reference), or null after dropFactory.
	Steinberg::IPluginFactory* factory () const { return pluginFactory; }
	// Gives up the loader's reference to the factory.
	void dropFactory () { pluginFactory = nullptr; }

	// The module's exports, for hosts and tests that call them directly. GetPluginFactory hands
	// out one reference per call.
	GetFactoryFunc getPluginFactory () const { return getFactory; }
	EntryFunc moduleEntry () const { return entry; }
	ExitFunc moduleExit () const { return exit; }
	void* handle () const { return library; }

	const std::string& bundlePath () const { return bundle; }
	const std::string& libraryPath () const { return sharedObject; }

	// Releases the factory, calls ModuleExit and closes the library. Answers ModuleExit's result
	// (false as well when already unloaded).
	bool unload ();

	// ".../NAME.vst3" (trailing slashes allowed) → "NAME"
	static std::string moduleName (const std::string& bundlePath);
	// NAME.vst3 → NAME.vst3/Contents/x86_64-linux/NAME.so
	static std::string sharedObjectPath (const std::string& bundlePath);

private:
	Module () = default;

	std::string bundle;
	std::string sharedObject;
	void* library{nullptr};
	GetFactoryFunc getFactory{nullptr};
	EntryFunc entry{nullptr};
	ExitFunc exit{nullptr};
	Steinberg::IPtr<Steinberg::IPluginFactory> pluginFactory;
};

} // namespace host
} // namespace ozu
