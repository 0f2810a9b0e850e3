// Creator "CTextLabel": title and truncation.
#include "../../lib/controls/ctextlabel.h"
#include "../uiattributes.h"
#include "builtinviewcreators.h"
#include "viewcreators.h"

namespace VSTGUI
{

namespace
{
// Describes CTextLabel under the name "CTextLabel" with "CParamDisplay" as its base, adding a
// title and a truncation mode.
class TextLabelCreator : public TableViewCreator
{
public:
	TextLabelCreator ()
	    : TableViewCreator ("CTextLabel", "CParamDisplay",
	                        {{"title", kStringType}, {"truncate-mode", kListType}})
	{
	}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// A fixed 100 by 20 default rectangle at the origin; no attribute is read here.
		return new CTextLabel (CRect (0, 0, 100, 20));
	}

	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		auto label = dynamic_cast<CTextLabel*> (view);
		if (!label)
			return false;
		if (auto title = attributes.getAttributeValue ("title"))
		{
			// A literal "\n" in the description is a line break.
			std::string text (*title);
			// The search resumes at the replaced position, which now holds the single newline, so
			// each two-character backslash-n becomes one newline; for example "a\nb" written
			// literally turns into "a", a line break, "b".
			for (size_t pos = 0; (pos = text.find ("\\n", pos)) != std::string::npos;)
				text.replace (pos, 2, "\n");
			label->setText (text);
		}
		if (auto mode = attributes.getAttributeValue ("truncate-mode"))
		{
			// Only "head", "tail" and "none" are recognised; any other value leaves the truncation
			// mode unchanged.
			if (*mode == "head")
				label->setTextTruncateMode (CTextLabel::kTruncateHead);
			else if (*mode == "tail")
				label->setTextTruncateMode (CTextLabel::kTruncateTail);
			else if (*mode == "none")
				label->setTextTruncateMode (CTextLabel::kTruncateNone);
		}
		return true;
	}
};
} // namespace

const IViewCreator& viewCreatorCTextLabel ()
{
	static TextLabelCreator creator;
	return creator;
}

} // namespace VSTGUI
