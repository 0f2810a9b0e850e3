// Flush-to-zero and denormals-are-zero for the lifetime of a scope, the caller's mode restored
// after. A decaying envelope otherwise ends in the subnormal range and stays there, and every
// subnormal operation costs many times a normal one on x86. Only values in the subnormal range
// change: they become zero.
#pragma once

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace ozu
{

class ScopedFlushDenormals
{
public:
#if defined(__SSE__)
	ScopedFlushDenormals () : saved (_mm_getcsr ())
	{
		_mm_setcsr (saved | kFlushToZero | kDenormalsAreZero);
	}
	~ScopedFlushDenormals ()
	{
		_mm_setcsr (saved);
	}
#endif
	ScopedFlushDenormals (const ScopedFlushDenormals&) = delete;
	ScopedFlushDenormals& operator= (const ScopedFlushDenormals&) = delete;

private:
#if defined(__SSE__)
	static constexpr unsigned kFlushToZero = 0x8000;
	static constexpr unsigned kDenormalsAreZero = 0x0040;
	unsigned saved;
#endif
};

} // namespace ozu
