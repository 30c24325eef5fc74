#pragma once
#include "StepType.h"

// What a guided step does, in a few Japanese words, to tell works apart in
// the list of restorable work; null for a menu page's step, which guides
// nothing.
const char* StepName(StepType type);
