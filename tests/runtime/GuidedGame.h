#pragma once
#include <string>

class SimulatedUser;

// The script a beginner ends with who takes every feature for two objects:
// object 0 walks, is steered by the keys and catches; object 1 walks,
// wanders and catches; the camera follows object 0; music; a ground with
// collision and the movable range. Built by the simulated user from page
// visits, lines joined with CR LF.
std::string GuidedGameScript();
// The user who wrote it, with the guide's steps that led there.
SimulatedUser GuidedGameUser();
