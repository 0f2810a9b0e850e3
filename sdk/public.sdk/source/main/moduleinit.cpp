/*
 * Static objects register initialiser and terminator functions, each with a priority. InitModule
 * and DeinitModule run their list in ascending priority.
 */
#include "public.sdk/source/main/moduleinit.h"

#include <algorithm>
#include <utility>
#include <vector>

// ModuleEntry in linuxmain.cpp sets this value, and the handle getter returns it.
extern void* moduleHandle;

namespace Steinberg {
namespace {

using FunctionList = std::vector<std::pair<ModuleInitPriority, ModuleInitFunction>>;

// Created on first use: registrations come from static objects in any order.
FunctionList& initializers ()
{
	static FunctionList list;
	return list;
}

FunctionList& terminators ()
{
	static FunctionList list;
	return list;
}

bool runAll (FunctionList& list)
{
	// A stable sort keeps functions with equal priority in the order they registered.
	std::stable_sort (list.begin (), list.end (),
	                  [] (const auto& a, const auto& b) { return a.first < b.first; });
	for (auto& entry : list)
		entry.second ();
	// The functions return nothing, so this result is always true.
	return true;
}

} // namespace

ModuleInitializer::ModuleInitializer (ModuleInitFunction&& func, ModuleInitPriority prio)
{
	initializers ().emplace_back (prio, std::move (func));
}

ModuleTerminator::ModuleTerminator (ModuleInitFunction&& func, ModuleInitPriority prio)
{
	terminators ().emplace_back (prio, std::move (func));
}

PlatformModuleHandle getPlatformModuleHandle () { return moduleHandle; }

} // namespace Steinberg

bool InitModule () { return Steinberg::runAll (Steinberg::initializers ()); }
bool DeinitModule () { return Steinberg::runAll (Steinberg::terminators ()); }
