// The editor's scope: folds plot blocks into one point per device-pixel column and draws them
// as a triggered sweep.
#pragma once

#include "plotcontext.h"
#include "plotdamage.h"
#include "plotpoint.h"

#include "vstgui/lib/cview.h"
#include "vstgui/lib/iscalefactorchangedlistener.h"

#include <cstdint>
#include <memory>

namespace VSTGUI
{
class CDrawContext;
class CFrame;
} // namespace VSTGUI

namespace ozu
{

class PlotView : public VSTGUI::CView, public VSTGUI::IScaleFactorChangedListener
{
public:
	explicit PlotView (const VSTGUI::CRect& size);

	// Registers with the new frame's scale-factor listeners after leaving the old frame's.
	void setFrame (VSTGUI::CFrame* newFrame);

	// Folds one plot block (header and channel-major records) into the point buffer.
	void addData (const void* block);

	void draw (VSTGUI::CDrawContext* context) override;
	// Asks the frame to redraw only the columns that addData changed since the last time.
	void onIdle () override;
	VSTGUI::CView* newCopy () const override;
	void onScaleFactorChanged (VSTGUI::CFrame* reportingFrame, double newScaleFactor) override;

	double getScaleFactor () const { return scaleFactor; }
	uint64_t getAccumulatedCount () const { return accumulatedCount; }
	const PlotPoint& getAccumulator () const { return accumulator; }
	const std::shared_ptr<PlotContext>& getContext () const { return context; }
	float getLastEnvelope () const { return lastEnvelope; }
	float getSweepSeconds () const { return sweepSeconds; }
	uint64_t getReferenceWidth () const { return referenceWidth; }
	bool getScaleSweepWithWidth () const { return scaleSweepWithWidth; }
	VSTGUI::CFrame* getRegisteredFrame () const { return frame; }

protected:
	~PlotView () noexcept override;

private:
	PlotView (const PlotView& other);

	void unregisterFromFrame ();
	PlotLayout layout () const;

	uint64_t pointCount (double width) const;
	uint64_t samplesPerPoint (double width, uint64_t sampleRate, uint64_t numPoints) const;
	bool foldSample (PlotContext& sweep, uint64_t perPoint, float env, float aux, float in,
	                 float out, float ovf);

	void drawPlain (VSTGUI::CDrawContext* drawContext, const PlotContext& sweep);
	void drawOverflow (VSTGUI::CDrawContext* drawContext, const PlotContext& sweep);

	double scaleFactor{1.0};
	uint64_t accumulatedCount{0};
	PlotPoint accumulator{};
	std::shared_ptr<PlotContext> context{std::make_shared<PlotContext> ()};
	float lastEnvelope{0.f};
	float sweepSeconds{1.f};
	uint64_t referenceWidth{310};
	bool scaleSweepWithWidth{false};
	VSTGUI::CFrame* frame{nullptr}; // set exactly while registered with its listeners
	PlotDamage damage;

public:
	// Written directly by the controller from the Sync and View2 parameters.
	bool sync{true};
	bool view2{false};
};

} // namespace ozu
