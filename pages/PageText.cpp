/*
 * Turns a table of body lines into the text of a whole page. ComposePage puts the lines between a
 * fixed opening and closing, and AppendLine decides by each line's kind whether it is tested,
 * repeated or filled with the fragment.
 */
#include "PageText.h"

#include "GuideState.h"

namespace {

// No page has a title: the guide pane shows no window title of its own.
constexpr char kOpeningLines[] =
    "<html>\n"
    "<head>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
    "<meta http-equiv=\"content-style-type\" content=\"text/css\" />\n"
    "<link href=\"./style.css\" rel=\"stylesheet\" type=\"text/css\" />\n"
    "</head>\n"
    "<body>\n";

constexpr char kClosingLines[] =
    "</body>\n"
    "</html>\n";

void AppendLine(std::string& page, const BodyLine& line, std::int32_t n, const GuideState& state,
                const std::string& fragment) {
    switch (line.kind) {
    case BodyLine::Kind::Text:
        // A line without a test is always written; otherwise the test sees the same number that
        // fills the text.
        if (!line.shown || line.shown(state, n))
            page += FillNumber(line.text, n);
        break;
    case BodyLine::Kind::FragmentBlock:
        // The closing tag is added here, so the line's text has to open the pre element.
        page.append(line.text).append(fragment).append("</pre>\n");
        break;
    case BodyLine::Kind::EachObjectInUse:
        // Deleted objects still count, hence the existence test: with a count of 3 and object 1
        // deleted, lines appear for 0 and 2.
        for (std::int32_t object = 0; object < state.Flags().ObjectCount(); ++object)
            if (state.Flags().ObjectExists(object))
                page += FillNumber(line.text, object);
        break;
    }
}

}  // namespace

std::string FillNumber(const char* text, std::int32_t number) {
    const std::string digits = std::to_string(number);
    std::string result;
    for (const char* p = text; *p; ++p) {
        // Reading p[1] stays within the text, as it is at worst the terminating zero. A percent
        // sign before anything else is copied, so "%%d" with 7 gives "%7".
        if (p[0] == '%' && p[1] == 'd') {
            result += digits;
            ++p;
        } else {
            result += *p;
        }
    }
    return result;
}

bool HasFragmentBlock(PageBody body) {
    for (const BodyLine& line : body)
        if (line.kind == BodyLine::Kind::FragmentBlock)
            return true;
    return false;
}

std::string ComposePage(PageBody body, std::int32_t n, const GuideState& state, const std::string& fragment) {
    std::string page = kOpeningLines;
    for (const BodyLine& line : body)
        AppendLine(page, line, n, state, fragment);
    return page += kClosingLines;
}
