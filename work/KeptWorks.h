#pragma once
#include <string>
#include <vector>

#include "RestorableWork.h"

// The readable works kept in the kept-work folder, for the list of
// restorable work.
std::vector<RestorableWork> KeptWorksIn(const std::string& folder);

// Seconds since 1970 as local time.
std::tm LocalTime(std::int64_t seconds);
