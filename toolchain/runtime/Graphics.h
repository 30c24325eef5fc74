#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "Image.h"

// How gcopy, gzoom and celput put a picture onto another (gmode).
struct CopyMode {
    int mode = 0;   // 0, 1 plain; 2 black is transparent; 3 blended by alpha; 4 the colour key is
                    // transparent; 5 added; 6 subtracted
    int sizeX = 32;  // gcopy's size when none is given
    int sizeY = 32;
    int alpha = 256;  // 0 to 256
    Rgb key;          // mode 4's transparent colour: the colour at the time of the copy
};

// A screen or buffer that is not the one drawn on now, kept with its pen.
struct Surface {
    Image image;
    int penX = 0, penY = 0;
    Rgb colour;
};

// The font mes writes in (font, sysfont).
struct FontChoice {
    std::string family;  // empty: the system's Japanese gothic
    int size = 0;        // pixels; 0: the usual size
    int style = 0;       // 1 bold, 2 italic
};

// The screens and buffers of a program and how they are drawn. The one
// drawn on (gsel) lives in Machine::canvas; the others wait here.
struct Graphics {
    int current = 0;
    std::map<int, Surface> others;
    CopyMode copy;
    std::map<int, std::pair<int, int>> cells;  // celdiv: buffer -> a cell's width and height
    FontChoice font;
    int windowWidth = 640, windowHeight = 480;  // what the window shows of screen 0 (width)
};
