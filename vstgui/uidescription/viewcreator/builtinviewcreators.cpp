#include "builtinviewcreators.h"

#include "viewcreators.h"

namespace VSTGUI
{

// Returns the addresses of the kit's creators in a fixed order; each call builds a new vector and
// no creator is copied.
std::vector<const IViewCreator*> builtinViewCreators ()
{
	return {
	    &viewCreatorCView (),
	    &viewCreatorCViewContainer (),
	    &viewCreatorCControl (),
	    &viewCreatorCParamDisplay (),
	    &viewCreatorCTextLabel (),
	    &viewCreatorCOptionMenu (),
	    &viewCreatorCKnob (),
	    &viewCreatorCCheckBox (),
	    &viewCreatorUIViewSwitchContainer (),
	};
}

} // namespace VSTGUI
