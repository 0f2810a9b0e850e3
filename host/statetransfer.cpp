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
	auto stream = owned (new MemoryStream);
	tresult result = component->getState (stream);
	if (result != kResultOk)
		return result;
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
	return std::string (stream->getData (), static_cast<size_t> (stream->getSize ()));
}

} // namespace host
} // namespace ozu
