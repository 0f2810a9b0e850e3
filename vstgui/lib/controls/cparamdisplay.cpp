/*
 * Implements a control that shows its value as text over a bitmap or a drawn background. draw
 * paints the background through drawBack. Unless kNoTextStyle is set, it then converts the value
 * with valueToText and passes it to drawPlatformText, which insets and may rotate the text box
 * before drawText paints an optional shadow and the text. The colour, alignment, style and font
 * setters mark the view dirty so it redraws, and the font is reference counted with remember and
 * forget.
 */
#include "cparamdisplay.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"
#include "roundrect.h"
#include <cstdio>

namespace VSTGUI
{

CParamDisplay::CParamDisplay (const CRect& size, CBitmap* background, int32_t style)
    : CControl (size, nullptr, -1, background), style (style), fontID (kNormalFont)
{
	// The display holds a reference on its font; the destructor or setFont releases it.
	fontID->remember ();
	// A display does not take keyboard focus.
	setWantsFocus (false);
}

CParamDisplay::CParamDisplay (const CParamDisplay& v)
    : CControl (v), valueToStringFunction (v.valueToStringFunction), horiTxtAlign (v.horiTxtAlign),
      style (v.style), valuePrecision (v.valuePrecision), fontID (v.fontID),
      fontColor (v.fontColor), backColor (v.backColor), frameColor (v.frameColor),
      shadowColor (v.shadowColor), textInset (v.textInset), shadowTextOffset (v.shadowTextOffset),
      backOffset (v.backOffset), roundRectRadius (v.roundRectRadius), frameWidth (v.frameWidth),
      textRotation (v.textRotation), antialias (v.antialias)
{
	// The copy shares the source's font, so it takes a reference of its own.
	fontID->remember ();
}

CParamDisplay::~CParamDisplay () noexcept
{
	if (fontID)
		fontID->forget ();
}

void CParamDisplay::setFont (CFontRef font)
{
	// A null font or the same font is ignored; otherwise the new font is remembered before the old
	// one is forgotten.
	if (!font || font == fontID)
		return;
	font->remember ();
	fontID->forget ();
	fontID = font;
	setDirty ();
}

void CParamDisplay::setFontColor (const CColor& color)
{
	fontColor = color;
	setDirty ();
}

void CParamDisplay::setBackColor (const CColor& color)
{
	backColor = color;
	setDirty ();
}

void CParamDisplay::setFrameColor (const CColor& color)
{
	frameColor = color;
	setDirty ();
}

void CParamDisplay::setShadowColor (const CColor& color)
{
	shadowColor = color;
	setDirty ();
}

void CParamDisplay::setHoriAlign (CHoriTxtAlign hAlign)
{
	horiTxtAlign = hAlign;
	setDirty ();
}

void CParamDisplay::setStyle (int32_t val)
{
	style = val;
	setDirty ();
}

void CParamDisplay::setValueToStringFunction (const ValueToStringFunction& func)
{
	if (!func)
	{
		valueToStringFunction = nullptr;
		return;
	}
	// The char-buffer callback is wrapped into the string form, so valueToText only ever calls one
	// kind. The buffer starts zero-filled and its last byte is forced to 0, so the copied string
	// ends within 256 bytes.
	valueToStringFunction = [func] (float value, std::string& result, CParamDisplay* display)
	{
		char buffer[256] = {};
		if (!func (value, buffer, display))
			return false;
		buffer[255] = 0;
		result = buffer;
		return true;
	};
}

void CParamDisplay::setValueToStringFunction2 (const ValueToStringFunction2& func)
{
	valueToStringFunction = func;
}

std::string CParamDisplay::valueToText (float val)
{
	std::string text;
	// When no function is set, or the function returns false, the value is printed with
	// valuePrecision decimals: 0.5 with precision 2 gives "0.50".
	if (valueToStringFunction && valueToStringFunction (val, text, this))
		return text;
	char buffer[64];
	std::snprintf (buffer, sizeof (buffer), "%.*f", static_cast<int> (valuePrecision),
	               static_cast<double> (val));
	return buffer;
}

void CParamDisplay::draw (CDrawContext* pContext)
{
	drawBack (pContext);
	if (!(style & kNoTextStyle))
		drawPlatformText (pContext, valueToText (value).c_str ());
	setDirty (false);
}

void CParamDisplay::drawBack (CDrawContext* pContext, CBitmap* newBack)
{
	// A bitmap, passed in or taken from the view's background, replaces the whole drawn
	// background, frame and 3D edges.
	if (auto bitmap = newBack ? newBack : getDrawBackground ())
	{
		bitmap->draw (pContext, getViewSize (), backOffset);
		return;
	}
	if (style & kNoDrawStyle)
		return;
	// The radius applies only with kRoundRectStyle, and antialiasing is only switched on for
	// curved edges.
	CCoord radius = (style & kRoundRectStyle) ? roundRectRadius : 0.;
	pContext->setDrawMode (radius > 0 ? kAntiAliasing : kAliasing);
	// A fully transparent back colour skips the fill; the frame also needs a width above 0 and no
	// kNoFrame.
	if (backColor.alpha)
	{
		pContext->setFillColor (backColor);
		drawRoundRect (pContext, getViewSize (), radius, kDrawFilled);
	}
	if (!(style & kNoFrame) && frameColor.alpha && frameWidth > 0)
	{
		pContext->setLineStyle (kLineSolid);
		pContext->setLineWidth (frameWidth);
		pContext->setFrameColor (frameColor);
		drawRoundRect (pContext, getViewSize (), radius, kDrawStroked);
	}
	// For "in" the top-left edges are dark and the bottom-right edges light; "out" reverses them.
	// Lines sit at right - 1 and bottom - 1 because those edges are exclusive.
	if (style & (k3DIn | k3DOut))
	{
		// A light and a dark edge, swapped between "in" and "out".
		const CRect& r = getViewSize ();
		CColor light (255, 255, 255, 128), dark (0, 0, 0, 128);
		bool in = (style & k3DIn) != 0;
		pContext->setLineWidth (1);
		pContext->setFrameColor (in ? dark : light);
		pContext->drawLine (CPoint (r.left, r.bottom - 1), CPoint (r.left, r.top));
		pContext->drawLine (CPoint (r.left, r.top), CPoint (r.right - 1, r.top));
		pContext->setFrameColor (in ? light : dark);
		pContext->drawLine (CPoint (r.right - 1, r.top + 1), CPoint (r.right - 1, r.bottom - 1));
		pContext->drawLine (CPoint (r.left + 1, r.bottom - 1), CPoint (r.right - 1, r.bottom - 1));
	}
}

void CParamDisplay::drawPlatformText (CDrawContext* pContext, UTF8StringPtr string)
{
	CRect textRect (getViewSize ());
	textRect.inset (textInset);
	if (textRotation == 0.)
	{
		drawText (pContext, string, textRect);
		return;
	}
	CPoint centre = textRect.getCenter ();
	// The rotation is about the centre of the inset text box, so the text turns in place.
	CDrawContext::Transform rotation (*pContext,
	                                  CGraphicsTransform ().rotate (textRotation, centre));
	drawText (pContext, string, textRect);
}

void CParamDisplay::drawText (CDrawContext* pContext, UTF8StringPtr string, const CRect& rect)
{
	// A null or empty string draws nothing, not even a shadow.
	if (!string || !*string)
		return;
	pContext->setFont (fontID);
	// The shadow is drawn first, offset by shadowTextOffset, so that the main text covers it.
	if (style & kShadowText)
	{
		CRect shadowRect (rect);
		shadowRect.offset (shadowTextOffset);
		pContext->setFontColor (shadowColor);
		pContext->drawString (string, shadowRect, horiTxtAlign, antialias);
	}
	pContext->setFontColor (fontColor);
	pContext->drawString (string, rect, horiTxtAlign, antialias);
}

} // namespace VSTGUI
