#pragma once
#include <string>

#include "Machine.h"

// What a running program shows, as one line of JSON: every character with
// its place, heading and motion frame, the grounds, the camera, the sounds
// started, and what the script printed. Texts are given in UTF-8.
std::string StateJson(const Machine& machine);
