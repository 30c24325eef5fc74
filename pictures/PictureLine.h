#pragma once
#include <string>

#include "PicturePlan.h"

// The one line a page's picture adds to the page, after <body> or before
// </body> as the plan places it: a space of the picture's size, which holds
// the picture once it is ready. The page lines around it stay as their
// writer made them. `space` names it for PictureStyle.
std::string PictureLine(const std::string& space, const PicturePlan& plan);

// The page's bytes (code page 932, CR LF) with the space's line put after
// the <body> line, or before the </body> line; a page without that line is
// left as it is.
void AddPictureLine(std::string& page, const std::string& space, const PicturePlan& plan);

// A style sheet that shows the picture in the space of that name, as the
// space's background at the picture's size: the space has that size from
// the start, so nothing else on the page moves and the page keeps where it
// is scrolled to, and the page is not loaded again. A page without that
// space is left as it is, and a picture file that cannot be read shows
// nothing, never a broken image. `pictureUrl` is a URL as FileUrlOfLocalPath
// makes it, and `space` a name PictureLine was given: neither holds a
// character the style sheet's quoted text would have to escape.
std::string PictureStyle(const std::string& space, const PicturePlan& plan, const std::string& pictureUrl);
