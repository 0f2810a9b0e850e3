#include "textmessage.h"

#include "base/source/fstring.h"

#include <cstring>

namespace ozu
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr char kTextMessageId[] = "TextMessage";
constexpr char kTextAttrId[] = "Text";
// The room the SDK's own receiver offers the host; one more unit stays zero, as a host need not
// terminate what it copies.
constexpr uint32 kTextUnits = 256;
constexpr TChar kReplacementCharacter = 0xFFFD;

bool isHighSurrogate (TChar c)
{
	return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate (TChar c)
{
	return c >= 0xDC00 && c <= 0xDFFF;
}

// The SDK's UTF-8 conversion throws on a surrogate without its partner.
void replaceUnpairedSurrogates (TChar* text)
{
	for (; *text != 0; ++text)
	{
		if (isHighSurrogate (text[0]) && isLowSurrogate (text[1]))
			++text;
		else if (isHighSurrogate (text[0]) || isLowSurrogate (text[0]))
			*text = kReplacementCharacter;
	}
}

} // namespace

bool isTextMessage (IMessage& message)
{
	const char* id = message.getMessageID ();
	return id && std::strcmp (id, kTextMessageId) == 0;
}

tresult receiveTextMessage (ComponentBase& receiver, IMessage& message)
{
	IAttributeList* attributes = message.getAttributes ();
	if (!attributes)
		return kResultFalse;
	TChar text[kTextUnits + 1] = {};
	if (attributes->getString (kTextAttrId, text, kTextUnits * sizeof (TChar)) != kResultOk)
		return kResultFalse;
	replaceUnpairedSurrogates (text);
	// Nothing may leave notify: the host calls it across the module boundary.
	try
	{
		String utf8 (text);
		if (!utf8.toMultiByte (kCP_Utf8))
			return kResultFalse;
		return receiver.receiveText (utf8.text8 ());
	}
	catch (...)
	{
		return kResultFalse;
	}
}

} // namespace ozu
