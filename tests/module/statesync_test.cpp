// The processor's state reaches the controller through the host, as after loading a project.
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/parameterchanges.h"
#include "host/plugininstance.h"
#include "host/processdata.h"
#include "host/runloop.h"
#include "host/statetransfer.h"
#include "support/text.h"
#include "vornmodule.h"

#include "vornids.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Each test gets a freshly loaded module; instances are created against one shared manual run loop
// and host context.
class StateSync : public ::testing::Test
{
protected:
	void SetUp () override
	{
		module = moduletest::loadVorn ();
		ASSERT_TRUE (module);
	}
	// Uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions
	// returning void; a null instance is still returned, and each caller asserts on it.
	std::unique_ptr<ozu::host::PluginInstance> newInstance ()
	{
		std::string error;
		auto instance = ozu::host::PluginInstance::create (module->factory (), ozu::kProcessorUID,
		                                                   context, *loop, error);
		EXPECT_TRUE (instance) << error;
		return instance;
	}
	// Formats the controller's current normalized value of `id` through the controller's own
	// getParamStringByValue, so the text is what a user would see for that parameter.
	static std::string text (IEditController* controller, ParamID id)
	{
		String128 string{};
		controller->getParamStringByValue (id, controller->getParamNormalized (id), string);
		return ozu::test::toAscii (string);
	}

	// Declared before `context`, which is built from it; members initialize in declaration order.
	IPtr<ozu::host::ManualRunLoop> loop = owned (new ozu::host::ManualRunLoop);
	IPtr<ozu::host::HostContext> context = owned (new ozu::host::HostContext (loop));
	std::unique_ptr<ozu::host::Module> module;
};

TEST_F (StateSync, TheControllerShowsTheProcessorsValuesAfterTheTransfer)
{
	auto instance = newInstance ();
	ASSERT_TRUE (instance);
	// The processor keeps the low-pass and Q 0.80 where the controller's own defaults differ.
	EXPECT_EQ (instance->controller ()->getParamNormalized (ozu::kFilterTypeId), 1.0);
	EXPECT_EQ (text (instance->controller (), ozu::kFilterTypeId), "10Hz LPF");
	EXPECT_EQ (text (instance->controller (), ozu::kLpfQId), "0.80");
	EXPECT_EQ (text (instance->controller (), ozu::kReleaseId), "80.00 ms");
}

TEST_F (StateSync, ABypassChangeFromTheAudioSideSurvivesSaveAndRestoreIntoBothComponents)
{
	std::string saved;
	{
		// The first instance lives only in this scope, so it is gone before the restore and
		// nothing but the saved bytes carries over.
		auto instance = newInstance ();
		ASSERT_TRUE (instance);
		ASSERT_EQ (instance->setupProcessing (kSample32, 64, 48000.0), kResultOk);
		ASSERT_EQ (instance->activate (), kResultOk);
		ozu::host::HostProcessData block (kSample32, 64, {2, 2}, {2});
		block.setNumSamples (64);
		ozu::host::ParameterChanges changes;
		// The bypass change reaches only the processor, at sample offset 0 with value 1.0; the
		// controller can learn of it only through the saved state.
		changes.add (ozu::kBypassId, 0, 1.0);
		block.setInputParameterChanges (&changes);
		ASSERT_EQ (instance->processor ()->process (block.data ()), kResultOk);
		ASSERT_EQ (instance->deactivate (), kResultOk);
		saved = ozu::host::readState (instance->component ());
		ASSERT_EQ (saved.size (), 52u);
	}

	auto restored = newInstance ();
	ASSERT_TRUE (restored);
	// Before the transfer the new controller still shows bypass off.
	EXPECT_EQ (restored->controller ()->getParamNormalized (ozu::kBypassId), 0.0);
	auto stream = owned (new MemoryStream (saved.data (), static_cast<TSize> (saved.size ())));
	ASSERT_EQ (restored->component ()->setState (stream), kResultOk);
	// setState read the stream to its end; without rewinding, setComponentState would find no
	// bytes to read.
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (restored->controller ()->setComponentState (stream), kResultOk);
	EXPECT_EQ (restored->controller ()->getParamNormalized (ozu::kBypassId), 1.0);
	// Saving again yields the same bytes, so the restore kept every field.
	EXPECT_EQ (ozu::host::readState (restored->component ()), saved);
}

} // namespace
