/*
 * Creates the processor and controller through their create functions, requiring each to offer the
 * interface hosts use. It initialises both with one host context and connects them through the
 * host run loop, and destruction undoes this in reverse order. Any broken requirement ends the
 * process through fail.
 */
#include "fuzzplugin.h"

#include "vorncontroller.h"
#include "vornprocessor.h"

#include <cstdio>
#include <cstdlib>

namespace ozu::fuzz
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
template <typename Interface> IPtr<Interface> created (FUnknown* object)
{
	// owned adopts the reference the create function returned, so the object is released when the
	// last pointer to it goes.
	IPtr<FUnknown> owner = owned (object);
	require (owner != nullptr, "a create function made nothing");
	FUnknownPtr<Interface> asked (owner);
	require (asked != nullptr, "a component lacks an interface that hosts use");
	return asked;
}
} // namespace

FuzzPlugin::FuzzPlugin ()
    : loop (owned (new host::ManualRunLoop)), context (owned (new host::HostContext (loop))),
      component (created<IComponent> (VornProcessor::createInstance (nullptr))),
      processor (FUnknownPtr<IAudioProcessor> (component)),
      controller (created<IEditController> (VornController::createInstance (nullptr)))
{
	require (component->initialize (context) == kResultOk, "the processor's initialize failed");
	require (controller->initialize (context) == kResultOk, "the controller's initialize failed");
	connection = host::connectComponents (component, controller, *loop);
	require (connection != nullptr, "the components cannot be connected");
}

FuzzPlugin::~FuzzPlugin ()
{
	// Disconnecting comes first, the reverse of construction, while both components are still
	// initialised.
	connection.reset ();
	controller->terminate ();
	component->terminate ();
}

IConnectionPoint* FuzzPlugin::processorPoint () const
{
	return FUnknownPtr<IConnectionPoint> (component).get ();
}

IConnectionPoint* FuzzPlugin::controllerPoint () const
{
	return FUnknownPtr<IConnectionPoint> (controller).get ();
}

void fail (const char* what)
{
	std::fprintf (stderr, "fuzz invariant broken: %s\n", what);
	std::abort ();
}

} // namespace ozu::fuzz
