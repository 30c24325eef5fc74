#pragma once
#include <string>

#include "PicturePlan.h"

// The one line a page's picture adds to the page, after <body> or before
// </body> as the plan places it: a space of the picture's size, which holds
// the picture once it is ready. The page lines around it stay as their
// writer made them. `space` names it for PictureFillScript.
std::string PictureLine(const std::string& space, const PicturePlan& plan);

// The page's bytes (code page 932, CR LF) with the space's line put after
// the <body> line, or before the </body> line; a page without that line is
// left as it is.
void AddPictureLine(std::string& page, const std::string& space, const PicturePlan& plan);

// A script for the page shown that puts the picture into the space of that
// name, in place: the space has the picture's size from the start, so
// nothing else on the page moves and the page keeps where it is scrolled
// to. Run on a page without that space, it does nothing; run again, it
// leaves the picture there as it is. A picture file that cannot be read
// is taken out again, so that no broken image shows. `pictureUrl` is a URL
// as FileUrlOfLocalPath makes it, and `space` a name PictureLine was given:
// neither holds a character a quoted script text would have to escape.
std::string PictureFillScript(const std::string& space, const PicturePlan& plan, const std::string& pictureUrl);
