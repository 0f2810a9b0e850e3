#include "plotview.h"

#include "vstgui/lib/cframe.h"

namespace ozu
{

PlotView::PlotView (const VSTGUI::CRect& size) : CView (size)
{
	setWantsIdle (true);
}

// A copy shares the sweep but starts without a frame.
PlotView::PlotView (const PlotView& other)
    : CView (other), IScaleFactorChangedListener (), scaleFactor (other.scaleFactor),
      accumulatedCount (other.accumulatedCount), accumulator (other.accumulator),
      context (other.context), lastEnvelope (other.lastEnvelope), sweepSeconds (other.sweepSeconds),
      referenceWidth (other.referenceWidth), scaleSweepWithWidth (other.scaleSweepWithWidth),
      frame (nullptr), sync (other.sync), view2 (other.view2)
{
}

PlotView::~PlotView () noexcept
{
	unregisterFromFrame ();
}

VSTGUI::CView* PlotView::newCopy () const
{
	return new PlotView (*this);
}

void PlotView::setFrame (VSTGUI::CFrame* newFrame)
{
	unregisterFromFrame ();
	frame = newFrame;
	if (frame)
		frame->registerScaleFactorChangedListener (this);
}

void PlotView::onScaleFactorChanged (VSTGUI::CFrame*, double newScaleFactor)
{
	scaleFactor = newScaleFactor;
}

// The frame's idle calls this before it invalidates its dirty views: a view marked by addData
// alone is no longer dirty afterwards, so only its changed columns are redrawn. Whoever else
// invalidates the view (CView::invalid) still gets the whole of it redrawn. A paint that came
// between addData and this idle cleared the dirty mark without covering the new columns, so
// what was recorded is asked for all the same.
void PlotView::onIdle ()
{
	if (!isVisible () || !(isDirty () || damage.pending ()))
		return;
	setDirty (false);
	invalidRect (damage.take (layout ()));
}

PlotLayout PlotView::layout () const
{
	return {getViewSize (), scaleFactor, view2, getAlphaValue ()};
}

void PlotView::unregisterFromFrame ()
{
	if (frame)
		frame->unregisterScaleFactorChangedListener (this);
}

} // namespace ozu
