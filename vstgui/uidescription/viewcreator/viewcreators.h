// One function per built-in creator; each returns a long-lived creator object.
#pragma once

#include "../../lib/cview.h"
#include "../iviewcreator.h"

namespace VSTGUI
{

// The "custom-view-name" of a view built from a description.
static constexpr CViewAttributeID kCViewCustomViewNameAttribute = 0x75696376; // 'uicv'

const IViewCreator& viewCreatorCView ();
const IViewCreator& viewCreatorCViewContainer ();
const IViewCreator& viewCreatorCControl ();
const IViewCreator& viewCreatorCParamDisplay ();
const IViewCreator& viewCreatorCTextLabel ();
const IViewCreator& viewCreatorCOptionMenu ();
const IViewCreator& viewCreatorCKnob ();
const IViewCreator& viewCreatorCCheckBox ();
const IViewCreator& viewCreatorUIViewSwitchContainer ();

} // namespace VSTGUI
