/*
 * Keeps the text of two script headers inside the program and hands out a copy by file name, so
 * that including one needs no file on disk. The texts are script source, not C++: each wraps its
 * body in an #ifndef guard of its own, so a second inclusion adds nothing. A lookup walks a small
 * table that pairs names with texts.
 */
#include "ShippedHeaders.h"

namespace {

// Both pointers refer to constant arrays that last as long as the program, so a row owns nothing.
struct HeaderRow {
    const char* name;
    const char* text;  // ASCII, so code page 932 as it stands
};

// Dates and times as texts, and text drawn with a shadow or an outline.
constexpr char kUtil[] = R"(; hsp3util.as of this tool chain
#ifndef __hsp3util__
#define __hsp3util__

#module hsp3util_time
; "2027/01/03"
#deffunc getdatestr var _text
	_text = strf("%04d/%02d/%02d", gettime(0), gettime(1), gettime(3))
	return
; "09:05:30"
#deffunc gettimestr var _text
	_text = strf("%02d:%02d:%02d", gettime(4), gettime(5), gettime(6))
	return
#global

#module hsp3util_text
; 0: plain, 1: a shadow, 2: an outline, _size pixels wide, in the colour
; set before this line.
#deffunc textmode int _mode, int _size
	effectMode = _mode
	thickness = _size
	if thickness <= 0 : thickness = 1
	red = ginfo_r : green = ginfo_g : blue = ginfo_b
	return
; mes with the effect textmode chose; the pen goes on as after mes.
#deffunc emes str _text
	x = ginfo_cx : y = ginfo_cy
	ownRed = ginfo_r : ownGreen = ginfo_g : ownBlue = ginfo_b
	if effectMode = 1 {
		color red, green, blue
		pos x + thickness, y + thickness : mes _text
	}
	if effectMode = 2 {
		color red, green, blue
		repeat 9
			dx = cnt \ 3 - 1 : dy = cnt / 3 - 1
			if dx != 0 | dy != 0 {
				pos x + dx * thickness, y + dy * thickness : mes _text
			}
		loop
	}
	color ownRed, ownGreen, ownBlue
	pos x, y : mes _text
	return
#global

#endif
)";

// Constants and conversions of everyday mathematics. M_PI is every
// script's without a header.
constexpr char kMath[] = R"(; hspmath.as of this tool chain
#ifndef __hspmath__
#define __hspmath__

#const global M_E 2.71828182845904523536
#const global M_LOG2E 1.44269504088896340736
#const global M_LOG10E 0.434294481903251827651
#const global M_LN2 0.693147180559945309417
#const global M_LN10 2.30258509299404568402
#const global M_SQRT2 1.41421356237309504880
#const global M_SQRT3 1.73205080756887729353
#const global M_SQRTPI 1.77245385090551602730

#const global INT_MAX 2147483647
#const global INT_MIN -2147483647 - 1
#const global DBL_MAX 1.7976931348623157e+308
#const global DBL_MIN 2.2250738585072014e-308
#const global DBL_EPSILON 2.2204460492503131e-16
#const global DBL_DIG 15

#define global ctype rad2deg(%1) (180.0 * (%1) / M_PI)
#define global ctype deg2rad(%1) (M_PI * (%1) / 180.0)
#define global ctype log2(%1) (logf(%1) / M_LN2)
#define global ctype log10(%1) (logf(%1) / M_LN10)

#endif
)";

// A further header needs its text above and a row here, with its name in lower case.
constexpr HeaderRow kHeaders[] = {
    {"hsp3util.as", kUtil},
    {"hspmath.as", kMath},
};

}  // namespace

// The comparison is exact, so the caller must lower the case first: "hspmath.as" is found,
// "HspMath.as" is not.
std::optional<std::string> ShippedHeader(const std::string& key) {
    for (const HeaderRow& row : kHeaders)
        if (key == row.name)
            return std::string(row.text);
    // An unlisted name is an ordinary result, which the caller can tell from a header with empty
    // text.
    return std::nullopt;
}
