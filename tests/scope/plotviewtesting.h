// Small helpers shared by the scope view tests.
#pragma once

#include "plotblockbuilder.h"
#include "plotview.h"

#include "vstgui/lib/vstguibase.h"

#include <vector>

namespace ozu::test
{

// Counts redraw requests and scale-factor reports.
class CountingPlotView : public PlotView
{
public:
	using PlotView::PlotView;
	void setDirty (bool state = true) override
	{
		if (state)
			++dirtyRequests;
		PlotView::setDirty (state);
	}
	void onScaleFactorChanged (VSTGUI::CFrame* reportingFrame, double newScaleFactor) override
	{
		++scaleReports;
		PlotView::onScaleFactorChanged (reportingFrame, newScaleFactor);
	}
	int dirtyRequests{0};
	int scaleReports{0};
};

inline VSTGUI::SharedPointer<CountingPlotView> makePlotView (double width, double height = 150)
{
	return VSTGUI::makeOwned<CountingPlotView> (VSTGUI::CRect (0, 0, width, height));
}

// Feeds one block of one channel whose envelopes are the given values, other fields zero.
inline void feedEnvelopes (PlotView& view, uint64_t sampleRate, const std::vector<float>& envelopes)
{
	PlotBlockBuilder block (sampleRate, 1, static_cast<int64_t> (envelopes.size ()));
	for (size_t n = 0; n < envelopes.size (); ++n)
		block.set (0, static_cast<int64_t> (n), envelopeRecord (envelopes[n]));
	view.addData (block.data ());
}

// Feeds count one-channel samples of the same record.
inline void feedUniform (PlotView& view, uint64_t sampleRate, int64_t count,
                         const PlotRecord& record = {})
{
	view.addData (uniformBlock (sampleRate, 1, count, record).data ());
}

// Brings lastEnvelope to target in steps of 0.005, too small to fire the sync trigger.
inline void rampEnvelopeTo (PlotView& view, uint64_t sampleRate, float target)
{
	std::vector<float> ramp;
	for (float e = 0.005f; e < target; e += 0.005f)
		ramp.push_back (e);
	ramp.push_back (target);
	feedEnvelopes (view, sampleRate, ramp);
}

} // namespace ozu::test
