#pragma once
#include "Raster.h"

// The application's mark (icon 128): a sparkle on a rounded tile.
RgbaImage DrawAppIcon(int size);
// The document type's mark (icon 129): a sheet with a folded corner
// carrying the same sparkle.
RgbaImage DrawDocumentIcon(int size);
