#pragma once
#include "LineMarginPicture.h"
#include "ScriptStyles.h"

// The editor's ground, white text on black.
inline constexpr Rgb kScriptBackground{};
// Behind the line the caret is on, just lighter: every style keeps its
// contrast there too.
inline constexpr Rgb kCaretLineBackground{34, 34, 34};
// The wavy line under a line the compiler finds a problem at: a red of its
// own, apart from the slip's text, and as readable on the ground.
inline constexpr Rgb kProblemUnderline{255, 40, 40};

// The colour of each style's text on that ground.
Rgb ColourOf(ScriptStyle style);

// How far apart two colours stand to the eye, from 1 (the same) to 21
// (black and white), by their relative luminance.
double ContrastRatio(Rgb a, Rgb b);
