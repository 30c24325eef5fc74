#pragma once
#include <optional>
#include <string>

#include "PicturePlan.h"

// The one line a page's picture adds to the page, after <body> or before
// </body> as the plan places it: a space of the picture's size, which holds
// the picture once it is ready. The page lines around it stay as their
// writer made them.
//
// `pictureUrl`, when the picture is kept already, is shown at once; else
// the space waits for ShowPictureScript.
std::string PictureLine(const std::string& key, const PicturePlan& plan, const std::optional<std::string>& pictureUrl);

// The page's bytes (code page 932, CR LF) with the line put after the
// <body> line, or before the </body> line; a page without that line is
// left as it is.
void AddPictureLine(std::string& page, const std::string& line, const PicturePlan& plan);

// The script that puts the picture into its space on the page shown, when
// the space is still empty and waits for this very picture. The picture is
// put in only once it has loaded, so that a picture that cannot be read
// never shows as a broken image.
std::string ShowPictureScript(const std::string& key, const PicturePlan& plan, const std::string& pictureUrl);
