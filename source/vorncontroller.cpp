#include "vorncontroller.h"

#include "plotblock.h"
#include "plotview.h"
#include "statestream.h"
#include "vornparameters.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "public.sdk/source/vst/vstparameters.h"
#include "textmessage.h"
#include "vornids.h"
#include "vornparamtext.h"
#include "vstgui/lib/cframe.h"

#include <cstring>

namespace ozu
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// The SDK's list parameter converts the value as given to an entry index; outside [0, 1], NaN or
// infinite it converts out of range. Hold it to the range, NaN as 0.
ParamValue listValueInRange (ParamValue value)
{
	if (!(value >= 0.0))
		return 0.0;
	return value > 1.0 ? 1.0 : value;
}

// Its plain value, its text and the controller's normalizedParamToPlain all go through toPlain.
class ClampedListParameter : public StringListParameter
{
public:
	using StringListParameter::StringListParameter;
	ParamValue toPlain (ParamValue valueNormalized) const override
	{
		return StringListParameter::toPlain (listValueInRange (valueNormalized));
	}
};

Parameter* newListParameter (const ParameterDefinition& p)
{
	auto* list = new ClampedListParameter (p.title, p.id, p.units, p.flags, kRootUnitId, nullptr);
	for (int32 i = 0; i < p.entries.count; ++i)
		list->appendString (p.entries.names[i]);
	return list;
}

// The SDK reads a plain parameter's text through a UTF-8 converter that throws on an unpaired
// surrogate; such a text names no value.
bool isWellFormedUtf16 (const TChar* text)
{
	auto isHigh = [] (TChar c) { return c >= 0xD800 && c <= 0xDBFF; };
	auto isLow = [] (TChar c) { return c >= 0xDC00 && c <= 0xDFFF; };
	for (; *text != 0; ++text)
	{
		if (isLow (*text))
			return false;
		if (isHigh (*text))
		{
			if (!isLow (text[1]))
				return false;
			++text;
		}
	}
	return true;
}

} // namespace

FUnknown* VornController::createInstance (void* /*context*/)
{
	return static_cast<IEditController*> (new VornController);
}

tresult PLUGIN_API VornController::initialize (FUnknown* context)
{
	// The base refuses a second initialize only when it holds a context; with a null one it would
	// accept and the parameters would be added twice.
	if (parameters.getParameterCount () > 0)
		return kResultFalse;

	const tresult result = EditControllerEx1::initialize (context);
	if (result != kResultOk)
		return result;

	addParameters ();
	return kResultOk;
}

// In the table's order, which is the index order hosts see.
void VornController::addParameters ()
{
	for (const ParameterDefinition& p : kParameters)
	{
		if (isList (p))
			parameters.addParameter (newListParameter (p));
		else
			parameters.addParameter (p.title, p.units, p.stepCount, p.controllerDefault, p.flags,
			                         p.id);
	}
}

tresult PLUGIN_API VornController::terminate ()
{
	return EditControllerEx1::terminate ();
}

// Everything that persists is the processor's; the controller's own state is empty.
tresult PLUGIN_API VornController::setState (IBStream* /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API VornController::getState (IBStream* /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API VornController::setComponentState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	const ProcessorStateReading reading = readProcessorState (*state);
	const auto fields = parameterFields (reading.state);
	// In stream order; a missing required field ends the list there.
	const size_t count = reading.complete () ? fields.size () : reading.requiredFieldsRead;
	for (size_t i = 0; i < count; ++i)
		setParamNormalized (fields[i].id, fields[i].value);
	return reading.complete () ? kResultOk : kResultFalse;
}

tresult PLUGIN_API VornController::setParamNormalized (ParamID tag, ParamValue value)
{
	if (plotView && tag == kSyncId)
		plotView->sync = controllerSwitchOn (value);
	if (plotView && tag == kView2Id)
		plotView->view2 = controllerSwitchOn (value);
	return EditControllerEx1::setParamNormalized (tag, value);
}

tresult PLUGIN_API VornController::notify (IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	// The base's own reading of a text message can overrun or throw.
	if (isTextMessage (*message))
		return receiveTextMessage (*this, *message);
	const char* id = message->getMessageID ();
	if (!id || std::strcmp (id, kPlotEventMsgId) != 0)
		return ComponentBase::notify (message);
	// Blocks that were on their way when the editor closed are dropped.
	if (!plotView)
		return kResultOk;
	IAttributeList* attributes = message->getAttributes ();
	const void* block = nullptr;
	uint32 size = 0;
	if (!attributes || attributes->getBinary (kPlotDataAttrId, block, size) != kResultOk)
		return kResultOk;
	if (isCompletePlotBlock (block, size))
		plotView->addData (block);
	return kResultOk;
}

VSTGUI::CView* VornController::verifyView (VSTGUI::CView* view,
                                           const VSTGUI::UIAttributes& /*attributes*/,
                                           const VSTGUI::IUIDescription* /*description*/,
                                           VSTGUI::VST3Editor* editor)
{
	auto* scope = dynamic_cast<PlotView*> (view);
	if (!scope)
		return view;
	plotView = scope;
	scope->setFrame (editor ? editor->getFrame () : nullptr);
	scope->sync = controllerSwitchOn (getParamNormalized (kSyncId));
	scope->view2 = controllerSwitchOn (getParamNormalized (kView2Id));
	sendViewOpen (true);
	return view;
}

void VornController::willClose (VSTGUI::VST3Editor* /*editor*/)
{
	plotView = nullptr;
	sendViewOpen (false);
}

void VornController::sendViewOpen (bool open)
{
	IPtr<IMessage> message = owned (allocateMessage ());
	if (!message)
		return;
	message->setMessageID (kViewOpenMsgId);
	IAttributeList* attributes = message->getAttributes ();
	const uint8 state = open ? 1 : 0;
	if (attributes && attributes->setBinary (kViewOpenStateAttrId, &state, 1) == kResultOk)
		sendMessage (message);
}

IPlugView* PLUGIN_API VornController::createView (FIDString name)
{
	if (name == nullptr || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
	auto* editor = new VSTGUI::VST3Editor (this, "view", "myplugineditor.uidesc");
	// The editor turns this on; off, a dirty view waits for the idle timer to redraw it.
	VSTGUI::CView::kDirtyCallAlwaysOnMainThread = false;
	editor->setIdleRate (10);
	return editor;
}

tresult PLUGIN_API VornController::getParameterInfo (int32 paramIndex, ParameterInfo& info)
{
	// The SDK's container throws for an index past its end; answer that like a missing parameter.
	if (paramIndex < 0 || paramIndex >= getParameterCount ())
		return kResultFalse;
	return EditControllerEx1::getParameterInfo (paramIndex, info);
}

tresult PLUGIN_API VornController::getParamStringByValue (ParamID tag, ParamValue valueNormalized,
                                                          String128 string)
{
	if (string == nullptr)
		return kInvalidArgument;
	if (formatParamText (tag, valueNormalized, string))
		return kResultOk;
	return EditControllerEx1::getParamStringByValue (tag, valueNormalized, string);
}

// No parsing of our own: the base reads a number as the normalised value or a list entry's name.
tresult PLUGIN_API VornController::getParamValueByString (ParamID tag, TChar* string,
                                                          ParamValue& valueNormalized)
{
	if (string == nullptr)
		return kInvalidArgument;
	if (!isWellFormedUtf16 (string))
		return kResultFalse;
	return EditControllerEx1::getParamValueByString (tag, string, valueNormalized);
}

tresult PLUGIN_API VornController::getMidiControllerAssignment (int32 busIndex,
                                                                int16 /*channel: any*/,
                                                                CtrlNumber midiControllerNumber,
                                                                ParamID& id)
{
	if (busIndex != 0)
		return kResultFalse;
	switch (midiControllerNumber)
	{
	case kCtrlReleaseTime:
		id = kReleaseId;
		return kResultOk;
	case kCtrlAttackTime:
		id = kAttackId;
		return kResultOk;
	default:
		return kResultFalse;
	}
}

tresult PLUGIN_API VornController::queryInterface (const TUID iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
	QUERY_INTERFACE (iid, obj, IEditController::iid, IEditController)
	QUERY_INTERFACE (iid, obj, IEditController2::iid, IEditController2)
	QUERY_INTERFACE (iid, obj, IConnectionPoint::iid, IConnectionPoint)
	QUERY_INTERFACE (iid, obj, IMidiMapping::iid, IMidiMapping)
	// IPluginBase is reached twice (component base and IEditController); answer the component's.
	if (FUnknownPrivate::iidEqual (iid, IPluginBase::iid))
	{
		addRef ();
		*obj = static_cast<IPluginBase*> (static_cast<ComponentBase*> (this));
		return kResultOk;
	}
	// IUnitInfo stays unanswered: the controller has no units or program lists to show.
	return FObject::queryInterface (iid, obj);
}

uint32 PLUGIN_API VornController::addRef ()
{
	return FObject::addRef ();
}

uint32 PLUGIN_API VornController::release ()
{
	return FObject::release ();
}

} // namespace ozu
