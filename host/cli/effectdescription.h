// What an effect instance reports about its buses and parameters.
#pragma once

#include "effectsession.h"

#include <string>
#include <vector>

namespace ozu::cli
{

struct BusDescription
{
	std::string name;
	bool isInput{true};
	bool isAux{false};
	int channels{0};
	bool defaultActive{false};
};

struct ParameterDescription
{
	Steinberg::Vst::ParamID id{0};
	std::string title;
	std::string units;
	Steinberg::int32 stepCount{0};
	double defaultValue{0.0}; // normalised
	std::string defaultText;  // the controller's display text of the default
	Steinberg::int32 flags{0};
};

struct EffectDescription
{
	std::string name;
	std::vector<BusDescription> audioBuses; // inputs first, then outputs, in index order
	std::vector<ParameterDescription> parameters;
};

EffectDescription describeEffect (EffectSession& session);

} // namespace ozu::cli
