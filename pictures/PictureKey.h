#pragma once
#include <string>
#include <vector>

#include "PicturePlan.h"

// The name a picture is kept under: a hash of the script it shows and of
// how it is shot, so that the same script reached another way finds the
// same picture, and the same script shot otherwise (a loop, a walk, the
// home page's size) does not. Sixteen hexadecimal digits.
std::string PictureKeyOf(const std::vector<std::string>& scriptLines, const PicturePlan& plan);
