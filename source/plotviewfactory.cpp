#include "plotviewfactory.h"
#include "plotview.h"

#include "vstgui/uidescription/uiviewfactory.h"

namespace ozu
{

PlotViewFactory::PlotViewFactory ()
{
	VSTGUI::UIViewFactory::registerViewCreator (*this);
}

// Never unregistered: the registry lives in this module and goes with it at unload.
PlotViewFactory::~PlotViewFactory () {}

VSTGUI::IdStringPtr PlotViewFactory::getViewName () const
{
	return "Kelt Plot View";
}

VSTGUI::IdStringPtr PlotViewFactory::getBaseViewName () const
{
	return "CView";
}

// The description's origin and size replace this rectangle when the CView attributes are applied.
VSTGUI::CView* PlotViewFactory::create (const VSTGUI::UIAttributes&,
                                        const VSTGUI::IUIDescription*) const
{
	return new PlotView (VSTGUI::CRect (45, 45, 445, 195));
}

// Registered while the module loads, so the class resolves in the first editor.
static PlotViewFactory gPlotViewFactory;

} // namespace ozu
