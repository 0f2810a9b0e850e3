// The real bundle loaded as a host loads it, its processor and controller connected through the
// host with the traffic in view, processing on an audio thread while the host's UI thread runs
// the editor.
#pragma once

#include "support/messagelog.h"
#include "support/png.h"
#include "support/x11test.h"

#include "vornids.h"

#include "host/connection.h"
#include "host/createinstance.h"
#include "host/editorwindow.h"
#include "host/hostcontext.h"
#include "host/module.h"
#include "host/processdata.h"
#include "host/refcounted.h"
#include "host/statetransfer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace ozu::test
{

// Pixels of the scope's traces in a picture of the editor at its first size: inside the scope's
// frame, neither background, frame nor white.
inline int scopeTracePixels (const Png& picture)
{
	int traced = 0;
	for (int y = 232; y < 378; ++y)
		for (int x = 12; x < 468; ++x)
		{
			const uint32_t c = picture.pixel (x, y);
			if (c != 0x000000u && c != 0x7F7F7Fu && c != 0xFFFFFFu)
				++traced;
		}
	return traced;
}

// The real bundle, loaded as a host loads it, with a host context on the test's run loop.
class VornBundleTest : public X11Test
{
protected:
	void setUpWithDisplay () override
	{
		std::string error;
		module = host::Module::load (VORN_BUNDLE_PATH, error);
		ASSERT_TRUE (module) << error;
	}
	void TearDown () override
	{
		module.reset ();
		X11Test::TearDown ();
	}

	Steinberg::IPtr<host::HostContext> context = Steinberg::owned (new host::HostContext (loop));
	std::unique_ptr<host::Module> module;
};

// Passes every message on to `target` and keeps it in `seen`.
class Tap : public ozu::host::RefCounted<Steinberg::Vst::IConnectionPoint>
{
public:
	explicit Tap (Steinberg::Vst::IConnectionPoint* target) : target (target) {}
	Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint*) override
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint*) override
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override
	{
		seen->notify (message);
		return target->notify (message);
	}
	size_t count (const char* id) const
	{
		auto ids = seen->ids ();
		return static_cast<size_t> (std::count (ids.begin (), ids.end (), id));
	}

	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> target;
	Steinberg::IPtr<MessageLog> seen = Steinberg::owned (new MessageLog);
};

// Processor and controller of the real bundle, connected through the host with the traffic in
// view, processing on an audio thread while the host's UI thread runs the editor.
class LiveScopeTest : public VornBundleTest
{
protected:
	static constexpr Steinberg::int32 kBlock = 512;
	static constexpr double kRate = 48000.;

	void setUpWithDisplay () override
	{
		VornBundleTest::setUpWithDisplay ();
		if (HasFatalFailure ())
			return;
		component =
		    host::createInstance<Steinberg::Vst::IComponent> (module->factory (), kProcessorUID);
		controller = host::createInstance<Steinberg::Vst::IEditController> (module->factory (),
		                                                                    kControllerUID);
		ASSERT_TRUE (component && controller);
		ASSERT_EQ (component->initialize (context), Steinberg::kResultOk);
		ASSERT_EQ (controller->initialize (context), Steinberg::kResultOk);
		Steinberg::FUnknownPtr<Steinberg::Vst::IConnectionPoint> processorSide (component),
		    controllerSide (controller);
		toController = Steinberg::owned (new Tap (controllerSide));
		toProcessor = Steinberg::owned (new Tap (processorSide));
		towardsController =
		    Steinberg::owned (new host::ConnectionProxy (processorSide, toController, *loop));
		towardsProcessor =
		    Steinberg::owned (new host::ConnectionProxy (controllerSide, toProcessor, *loop));
		ASSERT_EQ (processorSide->connect (towardsController), Steinberg::kResultOk);
		ASSERT_EQ (controllerSide->connect (towardsProcessor), Steinberg::kResultOk);
		ASSERT_EQ (host::transferState (component, controller), Steinberg::kResultOk);

		ASSERT_EQ (component->activateBus (Steinberg::Vst::kAudio, Steinberg::Vst::kInput, 1, true),
		           Steinberg::kResultOk); // side-chain
		Steinberg::Vst::ProcessSetup setup{Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32,
		                                   kBlock, kRate};
		ASSERT_EQ (processor ()->setupProcessing (setup), Steinberg::kResultOk);
		ASSERT_EQ (component->setActive (true), Steinberg::kResultOk);
		processor ()->setProcessing (true);
	}
	void TearDown () override
	{
		window.reset ();
		view = nullptr;
		if (component)
		{
			processor ()->setProcessing (false);
			component->setActive (false);
			Steinberg::FUnknownPtr<Steinberg::Vst::IConnectionPoint> processorSide (component),
			    controllerSide (controller);
			processorSide->disconnect (towardsController);
			controllerSide->disconnect (towardsProcessor);
			towardsController->cut ();
			towardsProcessor->cut ();
			controller->terminate ();
			component->terminate ();
		}
		controller = nullptr;
		component = nullptr;
		VornBundleTest::TearDown ();
	}

	Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor () const
	{
		return Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> (component);
	}

	// A pad on the main bus and a kick every quarter second on the side-chain.
	void processBlocks (int count)
	{
		for (int b = 0; b < count; ++b, ++blocksDone)
		{
			block.setNumSamples (kBlock);
			for (Steinberg::int32 n = 0; n < kBlock; ++n)
			{
				const double t = static_cast<double> (blocksDone * kBlock + n) / kRate;
				const double sinceKick = std::fmod (t, 0.25);
				const float pad = static_cast<float> (0.4 * std::sin (2 * M_PI * 220 * t));
				const float kick = static_cast<float> (std::exp (-sinceKick * 30) *
				                                       std::cos (2 * M_PI * 55 * sinceKick));
				for (Steinberg::int32 c = 0; c < 2; ++c)
				{
					block.input<float> (0, c)[n] = pad;
					block.input<float> (1, c)[n] = kick;
				}
			}
			processor ()->process (block.data ());
		}
	}
	// One second of audio on an audio thread, about five times real time, while the UI thread
	// runs the host's loop.
	void processSecondOnAudioThread ()
	{
		std::atomic<bool> done{false};
		std::thread audio (
		    [&]
		    {
			    for (int i = 0; i < static_cast<int> (kRate) / kBlock; ++i)
			    {
				    processBlocks (1);
				    std::this_thread::sleep_for (std::chrono::microseconds (2000));
			    }
			    done = true;
		    });
		runUntil ([&] { return done.load (); });
		audio.join ();
		window->settle (100); // the last blocks' messages, then a redraw
	}

	Steinberg::IPtr<Steinberg::Vst::IComponent> component;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
	Steinberg::IPtr<Tap> toController, toProcessor;
	Steinberg::IPtr<host::ConnectionProxy> towardsController, towardsProcessor;
	host::HostProcessData block{Steinberg::Vst::kSample32, kBlock, {2, 2}, {2}};
	int64_t blocksDone{0};
	Steinberg::IPtr<Steinberg::IPlugView> view;
	std::unique_ptr<host::EditorWindow> window;
};

} // namespace ozu::test
