// Glue between a VST 3 edit controller and the view kit: the editor delegate, and later the
// editor itself.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

namespace VSTGUI
{

class CView;
class UIAttributes;
class IUIDescription;
class COptionMenu;
class IController;
class VST3Editor;
struct CPoint;

using UTF8StringPtr = const char*; // as in vstguibase.h; a repeated alias of the same type is fine

//------------------------------------------------------------------------
// The hooks through which a VST3Editor lets its controller take part in building and running it.
class IVST3EditorDelegate
{
public:
	virtual ~IVST3EditorDelegate () noexcept = default;

	virtual CView* createCustomView (UTF8StringPtr name, const UIAttributes& attributes,
	                                 const IUIDescription* description, VST3Editor* editor) = 0;
	virtual CView* verifyView (CView* view, const UIAttributes& attributes,
	                           const IUIDescription* description, VST3Editor* editor) = 0;
	virtual bool findParameter (const CPoint& pos, Steinberg::Vst::ParamID& paramID,
	                            VST3Editor* editor) = 0;
	virtual bool isPrivateParameter (const Steinberg::Vst::ParamID paramID) = 0;
	virtual void didOpen (VST3Editor* editor) = 0;
	virtual void willClose (VST3Editor* editor) = 0;
	virtual COptionMenu* createContextMenu (const CPoint& pos, VST3Editor* editor) = 0;
	virtual IController* createSubController (UTF8StringPtr name, const IUIDescription* description,
	                                          VST3Editor* editor) = 0;
	virtual void onZoomChanged (VST3Editor* editor, double newZoom) = 0;
};

//------------------------------------------------------------------------
// Defaults that change nothing: a controller overrides only the hooks it needs.
class VST3EditorDelegate : public IVST3EditorDelegate
{
public:
	CView* createCustomView (UTF8StringPtr /*name*/, const UIAttributes& /*attributes*/,
	                         const IUIDescription* /*description*/, VST3Editor* /*editor*/) override
	{
		return nullptr;
	}
	CView* verifyView (CView* view, const UIAttributes& /*attributes*/,
	                   const IUIDescription* /*description*/, VST3Editor* /*editor*/) override
	{
		return view;
	}
	bool findParameter (const CPoint& /*pos*/, Steinberg::Vst::ParamID& /*paramID*/,
	                    VST3Editor* /*editor*/) override
	{
		return false;
	}
	bool isPrivateParameter (const Steinberg::Vst::ParamID /*paramID*/) override { return false; }
	void didOpen (VST3Editor* /*editor*/) override {}
	void willClose (VST3Editor* /*editor*/) override {}
	COptionMenu* createContextMenu (const CPoint& /*pos*/, VST3Editor* /*editor*/) override
	{
		return nullptr;
	}
	IController* createSubController (UTF8StringPtr /*name*/, const IUIDescription* /*description*/,
	                                  VST3Editor* /*editor*/) override
	{
		return nullptr;
	}
	void onZoomChanged (VST3Editor* /*editor*/, double /*newZoom*/) override {}
};

//------------------------------------------------------------------------
// VST3Editor: the editor built from a UI description. It finds its delegate by the controller's
// dynamic type. Declared above; its definition goes here.

} // namespace VSTGUI
