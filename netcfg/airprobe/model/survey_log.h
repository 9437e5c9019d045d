#pragma once

#include <span>

#include "netcfg/airprobe/model/station.h"

namespace netcfg {

// Adds the time and a line for each station to "\Temp\SiteSurvey.txt", which keeps its last whole lines within 6 KB.
void WriteSurveyLog(std::span<const SurveyStation> stations);

}  // namespace netcfg
