// The processor's plot messages: the outgoing queue, its 10 ms drain, and the incoming view-open
// notice.
#include "vornprocessor.h"

#include "textmessage.h"
#include "vornids.h"

#include <cstring>

namespace ozu
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Sends every queued message, oldest first, including those pushed while the tick runs. The
// mutex is held only to take one message off, never while sending.
void VornProcessor::onTimer (Timer* /*timer*/)
{
	for (;;)
	{
		IPtr<IMessage> message;
		{
			std::lock_guard<std::mutex> lock (queueMutex);
			if (messageQueue.empty ())
				return;
			message = std::move (messageQueue.front ());
			messageQueue.pop_front ();
			queuedMessages.fetch_sub (1, std::memory_order_release);
		}
		sendMessage (message);
	}
}

tresult PLUGIN_API VornProcessor::notify (IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	const char* id = message->getMessageID ();
	IAttributeList* attributes = message->getAttributes ();
	if (id && std::strcmp (id, kViewOpenMsgId) == 0)
	{
		const void* data = nullptr;
		uint32 size = 0;
		if (attributes && attributes->getBinary (kViewOpenStateAttrId, data, size) == kResultOk &&
		    data && size >= 1)
			viewOpen.store (*static_cast<const uint8_t*> (data) != 0);
		return kResultOk;
	}
	if (isTextMessage (*message))
		return receiveTextMessage (*this, *message);
	return AudioEffect::notify (message);
}

size_t VornProcessor::queuedMessageCountForTest ()
{
	std::lock_guard<std::mutex> lock (queueMutex);
	return messageQueue.size ();
}

} // namespace ozu
