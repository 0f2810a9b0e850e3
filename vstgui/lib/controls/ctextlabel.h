// Shows a text; with a value-to-string function the text follows the value.
#pragma once

#include "../cstring.h"
#include "cparamdisplay.h"

namespace VSTGUI
{

// A CParamDisplay that draws a stored string rather than the formatted value.
class CTextLabel : public CParamDisplay
{
public:
	enum TextTruncateMode
	{
		kTruncateNone = 0,
		kTruncateHead,
		kTruncateTail
	};

	CTextLabel (const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr,
	            const int32_t style = 0);
	// A copy takes the text and truncate mode along with everything CParamDisplay copies.
	CTextLabel (const CTextLabel& textLabel) = default;

	virtual void setText (const UTF8String& txt);
	virtual const UTF8String& getText () const { return text; }
	virtual void setTextTruncateMode (TextTruncateMode mode);
	TextTruncateMode getTextTruncateMode () const { return textTruncateMode; }

	void draw (CDrawContext* pContext) override;
	// Updates the text from the value first, then hands on to CParamDisplay::valueChanged.
	void valueChanged () override;

	CLASS_METHODS (CTextLabel, CParamDisplay)

protected:
	~CTextLabel () noexcept override = default;

private:
	UTF8String text;
	TextTruncateMode textTruncateMode{kTruncateNone};
};

} // namespace VSTGUI
