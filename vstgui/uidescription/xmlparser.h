// Sources of description text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace VSTGUI
{
namespace Xml
{

class IContentProvider
{
public:
	virtual ~IContentProvider () noexcept = default;
	virtual uint32_t readRawData (int8_t* buffer, uint32_t size) = 0;
	virtual void rewind () = 0;
};

// Serves a copy of a block of memory.
class MemoryContentProvider : public IContentProvider
{
public:
	MemoryContentProvider (const void* data, uint32_t dataSize);
	uint32_t readRawData (int8_t* buffer, uint32_t size) override;
	void rewind () override { position = 0; }

private:
	std::vector<int8_t> data;
	size_t position{0};
};

} // namespace Xml
} // namespace VSTGUI
