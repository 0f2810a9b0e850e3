// Glue between a VST 3 edit controller and the view kit: the editor delegate and the editor
// built from a UI description.
#pragma once

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivstplugview.h"
#include "pluginterfaces/vst/vsttypes.h"
#include "public.sdk/source/vst/vstguieditor.h"
#include "vstgui/lib/cpoint.h"
#include "vstgui/uidescription/icontroller.h"

#include <map>
#include <string>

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

class UIDescription;
class ParameterChangeListener;
class LinuxRunLoop;

//------------------------------------------------------------------------
// The editor a controller's createView returns: it builds a template of a UI description, binds
// every control whose tag names a parameter to that parameter, and lets the controller take part
// through its IVST3EditorDelegate, which it finds by the controller's dynamic type.
class VST3Editor : public Steinberg::Vst::VSTGUIEditor,
                   public Steinberg::Vst::IParameterFinder,
                   public IController,
                   public Steinberg::IPlugViewContentScaleSupport
{
public:
	// Loads `xmlFile` from the module's resources (Contents/Resources of its bundle).
	VST3Editor (Steinberg::Vst::EditController* controller, UTF8StringPtr templateName,
	            UTF8StringPtr xmlFile);
	// Uses an already parsed description; the editor keeps a reference to it.
	VST3Editor (UIDescription* desc, Steinberg::Vst::EditController* controller,
	            UTF8StringPtr templateName, UTF8StringPtr xmlFile = nullptr);

	// Sizes in pixels at zoom and content scale 1.
	bool setEditorSizeConstrains (const CPoint& newMinimumSize, const CPoint& newMaximumSize);
	void getEditorSizeConstrains (CPoint& minimumSize, CPoint& maximumSize) const;
	// Asks the host for a new size (in view units); answers whether the host agreed.
	bool requestResize (const CPoint& newSize);
	void setZoomFactor (double factor);
	double getZoomFactor () const { return zoomFactor; }
	double getContentScaleFactor () const { return contentScaleFactor; }

	void setDelegate (IVST3EditorDelegate* delegate) { this->delegate = delegate; }
	IVST3EditorDelegate* getDelegate () const { return delegate; }
	UIDescription* getUIDescription () const { return description; }

	//--- FUnknown: adds IPlugViewContentScaleSupport and IParameterFinder
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return VSTGUIEditor::addRef (); }
	Steinberg::uint32 PLUGIN_API release () override { return VSTGUIEditor::release (); }

	CMessageResult notify (CBaseObject* sender, IdStringPtr message) override;

protected:
	~VST3Editor () override;

	void init ();
	bool PLUGIN_API open (void* parent, const PlatformType& platformType) override;
	void PLUGIN_API close () override;

	//--- IPlugView
	Steinberg::tresult PLUGIN_API onSize (Steinberg::ViewRect* newSize) override;
	Steinberg::tresult PLUGIN_API canResize () override;
	Steinberg::tresult PLUGIN_API checkSizeConstraint (Steinberg::ViewRect* rect) override;
	//--- IPlugViewContentScaleSupport
	Steinberg::tresult PLUGIN_API setContentScaleFactor (ScaleFactor factor) override;
	//--- IParameterFinder: the tag of the topmost bound control at a point
	Steinberg::tresult PLUGIN_API findParameter (Steinberg::int32 xPos, Steinberg::int32 yPos,
	                                             Steinberg::Vst::ParamID& resultTag) override;

	//--- VSTGUIEditorInterface
	bool beforeSizeChange (const CRect& newSize, const CRect& oldSize) override;
	void beginEdit (int32_t /*index*/) override {}
	void endEdit (int32_t /*index*/) override {}

	//--- IController
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) override;
	CView* verifyView (CView* view, const UIAttributes& attributes,
	                   const IUIDescription* description) override;
	IController* createSubController (UTF8StringPtr name,
	                                  const IUIDescription* description) override;
	//--- IControlListener
	void valueChanged (CControl* pControl) override;
	void controlBeginEdit (CControl* pControl) override;
	void controlEndEdit (CControl* pControl) override;
	void controlTagWillChange (CControl* pControl) override;
	void controlTagDidChange (CControl* pControl) override;

private:
	void bindControl (CControl* control);
	void unbindControl (CControl* control);
	ParameterChangeListener* listenerFor (CControl* control) const;
	double scale () const { return zoomFactor * contentScaleFactor; }
	Steinberg::ViewRect pixelRect (const CPoint& viewSize) const;
	// After a zoom or content scale change: the new pixel size to the frame and the host.
	void applyScale ();
	CPoint clampToConstraints (CPoint viewSize) const;
	void releaseListeners ();

	UIDescription* description{nullptr};
	IVST3EditorDelegate* delegate{nullptr};
	std::map<int32_t, ParameterChangeListener*> paramChangeListeners;
	std::string viewName;
	std::string xmlFile;
	double contentScaleFactor{1.};
	double zoomFactor{1.};
	CPoint minSize;
	CPoint maxSize;
	CPoint viewSize; // the editor's size in view units
	bool sizeFromHost{false};
};

} // namespace VSTGUI
