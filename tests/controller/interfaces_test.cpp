// What the controller answers to queryInterface, its reference count and its empty own state.
#include "controllerhost.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/iupdatehandler.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "public.sdk/source/common/memorystream.h"

#include <vector>

namespace ozu::test
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// One row of the queryInterface table: the name printed when a check fails, a pointer to the
// interface id, and whether the controller must hand that interface out.
struct InterfaceCase
{
	const char* name;
	const FUID* iid; // a pointer: the table is built before the IIDs of other files
	bool answered;
};

// Seven interfaces must be answered and three must be refused with kNoInterface: IUnitInfo,
// IComponent and IAudioProcessor.
const std::vector<InterfaceCase> kInterfaces = {
    {"IEditController", &IEditController::iid, true},
    {"IEditController2", &IEditController2::iid, true},
    {"IPluginBase", &IPluginBase::iid, true},
    {"IConnectionPoint", &IConnectionPoint::iid, true},
    {"IMidiMapping", &IMidiMapping::iid, true},
    {"FUnknown", &FUnknown::iid, true},
    {"IDependent", &IDependent::iid, true},
    {"IUnitInfo", &IUnitInfo::iid, false},
    {"IComponent", &IComponent::iid, false},
    {"IAudioProcessor", &IAudioProcessor::iid, false},
};

TEST (ControllerInterfaces, QueryInterfaceTable)
{
	ControllerHost host;
	// The FUnknown taken from host.object is the identity that every answered interface is
	// compared against below.
	auto identity = FUnknownPtr<FUnknown> (host.object);
	ASSERT_TRUE (identity);
	for (const InterfaceCase& c : kInterfaces)
	{
		// The out pointer starts non-null, so a refused query is seen to set it to nullptr rather
		// than leave it as it was.
		void* obj = reinterpret_cast<void*> (0x1);
		const tresult result = host.controller->queryInterface (*c.iid, &obj);
		if (!c.answered)
		{
			EXPECT_EQ (result, kNoInterface) << c.name;
			EXPECT_EQ (obj, nullptr) << c.name;
			continue;
		}
		ASSERT_EQ (result, kResultOk) << c.name;
		ASSERT_NE (obj, nullptr) << c.name;
		// Each interface leads back to the one object.
		auto* unknown = static_cast<FUnknown*> (obj);
		EXPECT_EQ (FUnknownPtr<FUnknown> (unknown), identity) << c.name;
		// A successful queryInterface adds a reference, and this release gives it back so the
		// count stays as the host left it.
		unknown->release ();
	}
}

TEST (ControllerInterfaces, NullOutPointerIsRefused)
{
	ControllerHost host;
	// A null out pointer gives kInvalidArgument for an answered interface (IMidiMapping) and a
	// refused one (IUnitInfo) alike, so it is rejected before the id decides anything.
	EXPECT_EQ (host.controller->queryInterface (IMidiMapping::iid, nullptr), kInvalidArgument);
	EXPECT_EQ (host.controller->queryInterface (IUnitInfo::iid, nullptr), kInvalidArgument);
}

TEST (ControllerInterfaces, InterfacesShareOneReferenceCount)
{
	// The counts below show that createInstance hands back one reference: the query raises it to 2
	// and addRef to 3.
	FUnknown* object = VornController::createInstance (nullptr);
	void* obj = nullptr;
	ASSERT_EQ (object->queryInterface (IMidiMapping::iid, &obj), kResultOk);
	auto* mapping = static_cast<IMidiMapping*> (obj);
	// Both pointers share one counter: addRef through mapping gives 3, and the releases through
	// object and mapping bring it down 2, 1, 0.
	EXPECT_EQ (mapping->addRef (), 3u);
	EXPECT_EQ (object->release (), 2u);
	EXPECT_EQ (mapping->release (), 1u);
	EXPECT_EQ (mapping->release (), 0u);
}

TEST (ControllerInterfaces, IdentityIsTheBaseControllers)
{
	ControllerHost host;
	auto* controller = FCast<VornController> (host.controller.get ());
	ASSERT_NE (controller, nullptr);
	// FCast to VornController succeeds, yet the object's isA name is still the base controller's.
	EXPECT_STREQ (controller->isA (), "EditControllerEx1");
}

TEST (ControllerInterfaces, CreatedAndReleasedWithoutInitialize)
{
	auto* object = VornController::createInstance (nullptr);
	auto controller = FUnknownPtr<IEditController> (object);
	ASSERT_TRUE (controller);
	// plotView is nullptr on a controller that was never initialised.
	EXPECT_EQ (static_cast<VornController*> (controller.get ())->plotView, nullptr);
	// The smart pointer drops its reference first, so the creation reference is the last one and
	// its release reports 0.
	controller.reset ();
	EXPECT_EQ (object->release (), 0u);
}

TEST (ControllerInterfaces, OwnStateIsEmpty)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	// A null stream is accepted by getState and setState alike.
	EXPECT_EQ (host.controller->getState (nullptr), kResultOk);
	EXPECT_EQ (host.controller->setState (nullptr), kResultOk);

	auto stream = owned (new MemoryStream);
	EXPECT_EQ (host.controller->getState (stream), kResultOk);
	// The controller's own state writes no bytes.
	EXPECT_EQ (stream->getSize (), 0);

	char bytes[] = {1, 2, 3, 4};
	auto filled = owned (new MemoryStream (bytes, sizeof (bytes)));
	EXPECT_EQ (host.controller->setState (filled), kResultOk);
	int64 position = -1;
	filled->tell (&position);
	// setState leaves the filled stream at position 0, so none of its four bytes are read.
	EXPECT_EQ (position, 0);
}

TEST (ControllerInterfaces, PlotViewIsNullAfterInitialize)
{
	ControllerHost host;
	ASSERT_EQ (host.initialize (), kResultOk);
	// plotView also stays nullptr after initialize.
	EXPECT_EQ (static_cast<VornController*> (host.controller.get ())->plotView, nullptr);
}

} // namespace
} // namespace ozu::test
