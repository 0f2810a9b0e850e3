#include "builtinviewcreators.h"

#include "viewcreators.h"

namespace VSTGUI
{

std::vector<const IViewCreator*> builtinViewCreators ()
{
	return {
	    &viewCreatorCView (),
	    &viewCreatorCViewContainer (),
	};
}

} // namespace VSTGUI
