// The module's one own export: the plug-in factory with the processor and the controller classes.
#include "version.h"
#include "vorncontroller.h"
#include "vornids.h"
#include "vornprocessor.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/main/pluginfactory.h"

// The processor is registered first: hosts create it first and ask it for its controller class.
BEGIN_FACTORY_DEF (stringCompanyName, stringCompanyWeb, stringCompanyEmail)

DEF_CLASS2 (INLINE_UID_FROM_FUID (ozu::kProcessorUID), PClassInfo::kManyInstances,
            kVstAudioEffectClass, stringPluginName, Vst::kDistributable, Vst::PlugType::kFx,
            FULL_VERSION_STR, stringSdkVersion, ozu::VornProcessor::createInstance)

DEF_CLASS2 (INLINE_UID_FROM_FUID (ozu::kControllerUID), PClassInfo::kManyInstances,
            kVstComponentControllerClass, "VornController", 0, "", FULL_VERSION_STR,
            stringSdkVersion, ozu::VornController::createInstance)

END_FACTORY
