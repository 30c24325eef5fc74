/*
 * Tries the two given base folders in order and takes the first that begins with a slash.
 */
#include "PictureFolder.h"

std::string PictureFolderPath(const char* xdgCacheHome, const char* home) {
    if (xdgCacheHome && xdgCacheHome[0] == '/')
        return std::string(xdgCacheHome) + "/lumostudio/pictures";
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/lumostudio/pictures";
    return std::string();
}
