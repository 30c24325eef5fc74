#pragma once
#include <string>

#include "PicturePlan.h"

// The one line a page's picture adds to the page, after <body> or before
// </body> as the plan places it: a space of the picture's size, which holds
// the picture once it is ready. The page lines around it stay as their
// writer made them.
// `space` names it for FillPictureSpace.
std::string PictureLine(const std::string& space, const PicturePlan& plan);

// The page's bytes (code page 932, CR LF) with the line put after the
// <body> line, or before the </body> line; a page without that line is
// left as it is.
void AddPictureLine(std::string& page, const std::string& line, const PicturePlan& plan);

// The page's bytes with the picture put into the space of that name,
// while the space is still empty; false, the page left as it is, when the
// page has no such empty space. The page is shown again from memory with
// it: the picture file exists by then, so it never shows as a broken image.
bool FillPictureSpace(std::string& page, const std::string& space, const PicturePlan& plan, const std::string& pictureUrl);
