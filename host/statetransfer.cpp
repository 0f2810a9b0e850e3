/*
 * Copies a component's state into its controller, and moves state bytes between strings and
 * in-memory streams. Each function builds a fresh MemoryStream and rewinds it before handing it
 * on.
 */
#include "host/statetransfer.h"

#include "public.sdk/source/common/memorystream.h"

namespace ozu
{
namespace host
{

using namespace Steinberg;

tresult transferState (Vst::IComponent* component, Vst::IEditController* controller)
{
	if (!component || !controller)
		return kInvalidArgument;
	// owned adopts the stream's initial reference, so it is freed when the last IPtr goes.
	auto stream = owned (new MemoryStream);
	tresult result = component->getState (stream);
	if (result != kResultOk)
		return result;
	// getState leaves the cursor at the end; the controller must read from the start.
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return controller->setComponentState (stream);
}

std::string readState (Vst::IComponent* component)
{
	if (!component)
		return {};
	auto stream = owned (new MemoryStream);
	if (component->getState (stream) != kResultOk)
		return {};
	// Copies exactly getSize bytes, so state with embedded zero bytes comes through whole.
	return std::string (stream->getData (), static_cast<size_t> (stream->getSize ()));
}

IPtr<IBStream> stateStream (const std::string& bytes)
{
	auto stream = owned (new MemoryStream);
	int32 written = 0;
	stream->write (const_cast<char*> (bytes.data ()), static_cast<int32> (bytes.size ()), &written);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

} // namespace host
} // namespace ozu
