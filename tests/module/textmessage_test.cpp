// "TextMessage" sent to either component of the loaded module: any text, however long or
// ill-formed, is answered; a message without text is refused; other messages keep their answers.
#include "host/createinstance.h"
#include "host/hostcontext.h"
#include "support/textmessages.h"
#include "vornmodule.h"

#include "vornids.h"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <functional>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Names a component and the class ID it is created from.
struct Component
{
	const char* name;
	const FUID* cid;
};

const Component kComponents[] = {{"Processor", &ozu::kProcessorUID},
                                 {"Controller", &ozu::kControllerUID}};

// `make` builds a fresh message for each test; `answer` is the result notify must return for it.
struct MessageCase
{
	const char* name;
	std::function<IPtr<IMessage> ()> make;
	tresult answer;
};

// Carries the "TextMessage" ID but no text attribute.
IPtr<IMessage> withoutText ()
{
	auto message = owned (new HostMessage);
	message->setMessageID ("TextMessage");
	return message;
}

// Every case is sent to both components; only the last three cases expect kResultFalse.
const MessageCase kMessages[] = {
    {"ShortText", [] { return ozu::test::textMessage (u"hello"); }, kResultOk},
    {"TextFillingTheBuffer", [] { return ozu::test::textMessage (std::u16string (256, u'x')); },
     kResultOk},
    {"LongText", [] { return ozu::test::textMessage (std::u16string (4000, u'y')); }, kResultOk},
    {"UnpairedSurrogates", [] { return ozu::test::textMessage (u"\xDC00 a \xD800"); }, kResultOk},
    {"NoText", withoutText, kResultFalse},
    {"NoAttributes",
     [] { return IPtr<IMessage> (owned (new ozu::test::MessageWithoutAttributes)); }, kResultFalse},
    {"OtherMessage", [] { return ozu::test::textMessage (u"hello", "Unknown"); }, kResultFalse},
};

// gtest prints test parameters through PrintTo found by argument-dependent lookup, so these
// overloads sit in the same namespace as the types they print.
void PrintTo (const Component& c, std::ostream* os)
{
	*os << c.name;
}
void PrintTo (const MessageCase& m, std::ostream* os)
{
	*os << m.name;
}

class TextMessageThroughTheModule
    : public ::testing::TestWithParam<std::tuple<Component, MessageCase>>
{
protected:
	// Creates and initializes the component named by the first parameter, then takes its
	// IConnectionPoint.
	void SetUp () override
	{
		module = moduletest::loadVorn ();
		ASSERT_TRUE (module);
		TUID cid;
		std::get<0> (GetParam ()).cid->toTUID (cid);
		IPtr<IPluginBase> base = ozu::host::createInstance<IPluginBase> (module->factory (), cid);
		ASSERT_TRUE (base);
		ASSERT_EQ (base->initialize (context), kResultOk);
		// Set only after initialize has succeeded, so TearDown never terminates an instance whose
		// initialize failed or never ran.
		component = base;
		connectionPoint = FUnknownPtr<IConnectionPoint> (base);
		ASSERT_TRUE (connectionPoint);
	}
	void TearDown () override
	{
		if (component)
			component->terminate ();
	}

	// Declared first so it is destroyed last, after the instance pointers below have been
	// released.
	std::unique_ptr<ozu::host::Module> module;
	IPtr<ozu::host::HostContext> context = owned (new ozu::host::HostContext);
	IPtr<IPluginBase> component;
	IPtr<IConnectionPoint> connectionPoint;
};

TEST_P (TextMessageThroughTheModule, IsAnswered)
{
	const MessageCase& message = std::get<1> (GetParam ());
	EXPECT_EQ (connectionPoint->notify (message.make ()), message.answer);
}

// Combine yields 2 × 7 = 14 tests, each named like "Processor_ShortText".
INSTANTIATE_TEST_SUITE_P (
    Messages, TextMessageThroughTheModule,
    ::testing::Combine (::testing::ValuesIn (kComponents), ::testing::ValuesIn (kMessages)),
    [] (const auto& info)
    { return std::string (std::get<0> (info.param).name) + "_" + std::get<1> (info.param).name; });

TEST (TextMessageThroughTheModule, NullMessageIsAnInvalidArgument)
{
	auto module = moduletest::loadVorn ();
	ASSERT_TRUE (module);
	for (const Component& c : kComponents)
	{
		TUID cid;
		c.cid->toTUID (cid);
		// Created without initialize; notify must still reject a null message.
		auto point = ozu::host::createInstance<IConnectionPoint> (module->factory (), cid);
		ASSERT_TRUE (point) << c.name;
		EXPECT_EQ (point->notify (nullptr), kInvalidArgument) << c.name;
	}
}

} // namespace
