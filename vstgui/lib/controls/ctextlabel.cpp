/*
 * A label draws its stored text instead of the formatted value. When a value-to-string function is
 * set, each value change rewrites the text through setText, which only marks the view dirty when
 * the text actually differs.
 */
#include "ctextlabel.h"

#include "../cdrawcontext.h"

namespace VSTGUI
{

CTextLabel::CTextLabel (const CRect& size, UTF8StringPtr txt, CBitmap* background,
                        const int32_t style)
    : CParamDisplay (size, background, style), text (txt)
{
}

void CTextLabel::setText (const UTF8String& txt)
{
	// Setting equal text leaves the view clean, so no redraw is queued.
	if (text == txt)
		return;
	text = txt;
	setDirty ();
}

void CTextLabel::setTextTruncateMode (TextTruncateMode mode)
{
	textTruncateMode = mode;
	setDirty ();
}

void CTextLabel::draw (CDrawContext* pContext)
{
	drawBack (pContext);
	if (!(style & kNoTextStyle))
		drawPlatformText (pContext, text.data ());
	setDirty (false);
}

void CTextLabel::valueChanged ()
{
	if (valueToStringFunction)
	{
		std::string newText;
		// If the function returns false, the old text stays.
		if (valueToStringFunction (getValue (), newText, this))
			setText (newText);
	}
	CParamDisplay::valueChanged ();
}

} // namespace VSTGUI
