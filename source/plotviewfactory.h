// The creator that makes VSTGUI's view factory know the scope as "Kelt Plot View".
#pragma once

#include "vstgui/uidescription/iviewcreator.h"

namespace ozu
{

class PlotViewFactory : public VSTGUI::ViewCreatorAdapter
{
public:
	// Registers itself with VSTGUI's view factory; the registration is never undone.
	PlotViewFactory ();
	~PlotViewFactory () override;

	VSTGUI::IdStringPtr getViewName () const override;
	VSTGUI::IdStringPtr getBaseViewName () const override;
	VSTGUI::CView* create (const VSTGUI::UIAttributes& attributes,
	                       const VSTGUI::IUIDescription* description) const override;
};

} // namespace ozu
