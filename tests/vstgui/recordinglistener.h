// A control listener that records what it is told, in order.
#pragma once

#include "vstgui/lib/controls/ccontrol.h"
#include <string>
#include <vector>

namespace VSTGUI
{
namespace Test
{

struct RecordingListener : IControlListener
{
	void valueChanged (CControl* control) override
	{
		events.push_back ("value " + std::to_string (control->getValue ()));
	}
	void controlBeginEdit (CControl*) override { events.push_back ("begin"); }
	void controlEndEdit (CControl*) override { events.push_back ("end"); }

	bool bracketed () const
	{
		return events.size () >= 3 && events.front () == "begin" && events.back () == "end";
	}
	size_t valueCount () const
	{
		size_t n = 0;
		for (const auto& e : events)
			n += e.rfind ("value", 0) == 0;
		return n;
	}

	std::vector<std::string> events;
};

} // namespace Test
} // namespace VSTGUI
