// A container that shows one of several views, chosen by a controller; switches may fade.
#pragma once

#include "../lib/controls/icontrollistener.h"
#include "../lib/cviewcontainer.h"
#include <chrono>
#include <string>
#include <vector>

namespace VSTGUI
{

class UIViewSwitchContainer;

class IViewSwitchController
{
public:
	explicit IViewSwitchController (UIViewSwitchContainer* viewSwitch) : viewSwitch (viewSwitch) {}
	virtual ~IViewSwitchController () noexcept = default;

	virtual CView* createViewForIndex (int32_t index) = 0;
	virtual void switchContainerAttached () = 0;
	virtual void switchContainerRemoved () = 0;

	UIViewSwitchContainer* getViewSwitchContainer () const { return viewSwitch; }

protected:
	UIViewSwitchContainer* viewSwitch;
};

class UIViewSwitchContainer : public CViewContainer
{
public:
	enum AnimationStyle
	{
		kFadeInOut,
		kMoveInOut,
		kPushInOut
	};
	enum TimingFunction
	{
		kLinear,
		kEasyIn,
		kEasyOut,
		kEasyInOut,
		kEasy
	};

	explicit UIViewSwitchContainer (const CRect& size);

	IViewSwitchController* getController () const { return controller; }
	// Owns the controller when it is a CBaseObject.
	void setController (IViewSwitchController* controller);

	// Shows the controller's view for index (animated while attached with an animation time).
	void setCurrentViewIndex (int32_t viewIndex);
	int32_t getCurrentViewIndex () const { return currentViewIndex; }

	void setAnimationTime (uint32_t ms) { animationTime = ms; }
	uint32_t getAnimationTime () const { return animationTime; }
	void setAnimationStyle (AnimationStyle style) { animationStyle = style; }
	AnimationStyle getAnimationStyle () const { return animationStyle; }
	void setTimingFunction (TimingFunction t) { timingFunction = t; }
	TimingFunction getTimingFunction () const { return timingFunction; }

	bool isAnimating () const { return fadingOut != nullptr; }

	bool attached (CView* parent) override;
	bool removed (CView* parent) override;
	void onIdle () override;

	CLASS_METHODS_NOCOPY (UIViewSwitchContainer, CViewContainer)

protected:
	~UIViewSwitchContainer () noexcept override;

private:
	void finishAnimation ();
	double timing (double t) const;

	IViewSwitchController* controller{nullptr};
	int32_t currentViewIndex{-1};
	uint32_t animationTime{120};
	AnimationStyle animationStyle{kFadeInOut};
	TimingFunction timingFunction{kLinear};

	CView* fadingOut{nullptr};
	CView* fadingIn{nullptr};
	float fadingInAlpha{1.f};
	std::chrono::steady_clock::time_point animationStart;
};

// Creates the views from named templates of a description; follows a control by its tag.
class UIDescriptionViewSwitchController : public CBaseObject,
                                          public IViewSwitchController,
                                          public IControlListener
{
public:
	UIDescriptionViewSwitchController (UIViewSwitchContainer* viewSwitch,
	                                   const IUIDescription* uiDescription,
	                                   IController* uiController);

	CView* createViewForIndex (int32_t index) override;
	void switchContainerAttached () override;
	void switchContainerRemoved () override;
	void valueChanged (CControl* pControl) override;

	// Comma-separated names, used as they are (no trimming).
	void setTemplateNames (UTF8StringPtr templateNames);
	void getTemplateNames (std::string& str) const;
	const std::vector<std::string>& getTemplateNameList () const { return templateNames; }
	void setSwitchControlTag (int32_t tag) { switchControlTag = tag; }
	int32_t getSwitchControlTag () const { return switchControlTag; }

	CLASS_METHODS_NOCOPY (UIDescriptionViewSwitchController, CBaseObject)

protected:
	~UIDescriptionViewSwitchController () noexcept override;

private:
	// The control with the switch tag: first among the siblings of each ancestor, then anywhere.
	CControl* findSwitchControl () const;

	const IUIDescription* uiDescription;
	IController* uiController;
	int32_t switchControlTag{-1};
	int32_t currentIndex{-1};
	CControl* switchControl{nullptr};
	std::vector<std::string> templateNames;
};

} // namespace VSTGUI
