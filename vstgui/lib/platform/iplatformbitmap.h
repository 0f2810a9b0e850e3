// The platform side of a bitmap: 32-bit pixels, premultiplied, B G R A in memory.
#pragma once

#include "../cpoint.h"
#include "../vstguibase.h"
#include <string>

namespace VSTGUI
{

class IPlatformBitmap : public AtomicReferenceCounted
{
public:
	virtual uint32_t getPixelWidth () const = 0;
	virtual uint32_t getPixelHeight () const = 0;
	virtual double getScaleFactor () const = 0;
	virtual void setScaleFactor (double factor) = 0;

	// Direct pixel memory; call markDirty after writing to it.
	virtual uint8_t* getPixels () = 0;
	virtual uint32_t getBytesPerRow () const = 0;
	virtual void markDirty () = 0;
};

using PlatformBitmapPtr = SharedPointer<IPlatformBitmap>;

} // namespace VSTGUI
