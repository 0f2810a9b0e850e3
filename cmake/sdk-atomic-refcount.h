// Forced into the SDK subset's funknown.cpp only (see Vst3Sdk.cmake).
//
// On Linux the subset's FUnknownPrivate::atomicAdd does an atomic add and then reads the count
// again without synchronisation, so two threads releasing one object at the same time can both
// see zero (double delete) or neither. Its other code path does one fetch-and-add, but needs C11
// <stdatomic.h> names, which C++17 lacks; these give it the same operations from <atomic>.
#pragma once

#ifdef __cplusplus
#include <atomic>
using std::atomic_fetch_add;
using std::atomic_int_least32_t;
// clang's own <stdatomic.h> would declare its C11 names over these: keep it out.
#ifdef __clang__
#define __CLANG_STDATOMIC_H
#endif
#endif
