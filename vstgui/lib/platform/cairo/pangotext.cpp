/*
 * Lays out, draws and measures text with pango on a cairo context. Each call builds a short-lived
 * Layout from the font description: the name maps to installed families, bold and italic to weight
 * and style, and underline and strikethrough to attributes. The Layout releases its pango object
 * when it goes out of scope. Drawing places the layout's top-left corner with cairo_move_to, so
 * callers either centre the logical box in a rectangle or raise the point by the baseline.
 */
#include "pangotext.h"

#include "../platformfactory.h"
#include <pango/pangocairo.h>

namespace VSTGUI
{
namespace Cairo
{
namespace Pango
{

namespace
{
// Liberation Sans has Arial's metrics, so texts fit where they were designed to; DejaVu Sans
// stands in where it is missing.
constexpr const char* kArialFamilies = "Liberation Sans,DejaVu Sans";
constexpr const char* kDefaultFamily = "DejaVu Sans";

struct Layout
{
	Layout (cairo_t* cr, const CFontDesc& font, UTF8StringPtr text, bool antialias)
	{
		auto options = cairo_font_options_create ();
		cairo_font_options_set_antialias (options,
		                                  antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
		// No hinting: text keeps its shape at every scale factor.
		cairo_font_options_set_hint_style (options, CAIRO_HINT_STYLE_NONE);
		cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
		layout = pango_cairo_create_layout (cr);
		pango_cairo_context_set_font_options (pango_layout_get_context (layout), options);
		// Makes the layout pick up the new font options before any text is laid out.
		pango_layout_context_changed (layout);
		cairo_font_options_destroy (options);

		auto desc = pango_font_description_new ();
		pango_font_description_set_family (desc, familyFor (font.getName ()));
		// An absolute size is in the context's device units, which are view units after prepare's
		// matrix. PANGO_SCALE converts it to pango units.
		pango_font_description_set_absolute_size (desc, font.getSize () * PANGO_SCALE);
		pango_font_description_set_weight (
		    desc, (font.getStyle () & kBoldFace) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
		pango_font_description_set_style (
		    desc, (font.getStyle () & kItalicFace) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
		pango_layout_set_font_description (layout, desc);
		pango_font_description_free (desc);

		// An attribute list is built only when one of the two decorations is requested.
		if (font.getStyle () & (kUnderlineFace | kStrikethroughFace))
		{
			auto attrs = pango_attr_list_new ();
			if (font.getStyle () & kUnderlineFace)
				pango_attr_list_insert (attrs, pango_attr_underline_new (PANGO_UNDERLINE_SINGLE));
			if (font.getStyle () & kStrikethroughFace)
				pango_attr_list_insert (attrs, pango_attr_strikethrough_new (TRUE));
			pango_layout_set_attributes (layout, attrs);
			pango_attr_list_unref (attrs);
		}
		// -1 means the text is read up to its terminating NUL.
		pango_layout_set_text (layout, text, -1);
	}
	~Layout () { g_object_unref (layout); }
	Layout (const Layout&) = delete;
	Layout& operator= (const Layout&) = delete;

	PangoRectangle logicalExtents () const
	{
		PangoRectangle logical;
		pango_layout_get_extents (layout, nullptr, &logical);
		return logical;
	}
	double baseline () const
	{
		// Converts pango units back to view units: the baseline's distance below the layout's top.
		return static_cast<double> (pango_layout_get_baseline (layout)) / PANGO_SCALE;
	}

	PangoLayout* layout;
};
} // namespace

const char* familyFor (const UTF8String& name)
{
	const auto& n = name.getString ();
	if (n.empty () || n == "Arial" || n == "Helvetica" || n == "Lucida Grande")
		return kArialFamilies;
	if (n == "Symbol")
		return kDefaultFamily;
	// Other names pass through unchanged; the pointer is valid only while name's string lives.
	return n.c_str ();
}

void drawTextInRect (cairo_t* cr, const CFontDesc& font, UTF8StringPtr text, const CRect& rect,
                     CHoriTxtAlign align, bool antialias)
{
	Layout l (cr, font, text, antialias);
	auto extents = l.logicalExtents ();
	// Logical extents cover the whole line box, including spacing, not just the ink.
	double width = static_cast<double> (extents.width) / PANGO_SCALE;
	double height = static_cast<double> (extents.height) / PANGO_SCALE;
	double x = rect.left;
	if (align == kCenterText)
		x = rect.left + (rect.getWidth () - width) / 2.;
	else if (align == kRightText)
		x = rect.right - width;
	// The line box is centred vertically: a rect 20 high with a box 14 high gives y = top + 3.
	double y = rect.top + (rect.getHeight () - height) / 2.;
	// Subtracting extents.x puts the logical box's left edge, rather than the layout origin, at x.
	cairo_move_to (cr, x - static_cast<double> (extents.x) / PANGO_SCALE, y);
	// Picks up cr's current matrix, so text follows prepare's scale.
	pango_cairo_update_layout (cr, l.layout);
	pango_cairo_show_layout (cr, l.layout);
	// Clears the current point left by move_to so the next drawing starts with an empty path.
	cairo_new_path (cr);
}

void drawTextAtBaseline (cairo_t* cr, const CFontDesc& font, UTF8StringPtr text,
                         const CPoint& baseline, bool antialias)
{
	Layout l (cr, font, text, antialias);
	// The layout is drawn from its top, so the point is raised by the baseline's depth.
	cairo_move_to (cr, baseline.x, baseline.y - l.baseline ());
	pango_cairo_update_layout (cr, l.layout);
	pango_cairo_show_layout (cr, l.layout);
	cairo_new_path (cr);
}

CCoord textWidth (const CFontDesc& font, UTF8StringPtr text)
{
	// The 1×1 surface only provides a context to lay out with. Its identity matrix makes the width
	// come out in view units.
	auto surface = cairo_image_surface_create (CAIRO_FORMAT_A8, 1, 1);
	auto cr = cairo_create (surface);
	CCoord width = 0.;
	{
		Layout l (cr, font, text, true);
		width = static_cast<double> (l.logicalExtents ().width) / PANGO_SCALE;
	}
	cairo_destroy (cr);
	cairo_surface_destroy (surface);
	return width;
}

} // namespace Pango
} // namespace Cairo

CCoord getPlatformStringWidth (const CFontDesc& font, const char* utf8String)
{
	return Cairo::Pango::textWidth (font, utf8String);
}

} // namespace VSTGUI
