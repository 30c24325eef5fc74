/*
 * Builds the empty div that holds a picture's place, puts it into a page and writes the style rule
 * that later fills it. PictureLine and AddPictureLine share LinePieces, which first tells the size
 * and then copies the text into room its caller has made. PictureStyle is tied to the div only by
 * the same `space` value.
 */
#include "PictureLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

constexpr char kBodyLine[] = "<body>\r\n";
constexpr char kBodyEndLine[] = "</body>\r\n";

// The line's text in its pieces, written straight into the page: a page
// gets its line on every click, and this way with no more than the page's
// own growth.
class LinePieces {
public:
    // The pieces are views into `space` and into this object's own buffers, so `space` must
    // outlive the object.
    LinePieces(const std::string& space, const PicturePlan& plan) {
        const std::string_view width = Digits(m_width, plan.width);
        const std::string_view height = Digits(m_height, plan.height);
        m_pieces = {"<div class=\"game-picture\" data-picture=\"", space, "\" style=\"width:", width, "px;height:",
                    height, "px;margin:0 0 12px\"></div>\r\n"};
    }
    // A copy's views would still point into the first object's buffers.
    LinePieces(const LinePieces&) = delete;
    LinePieces& operator=(const LinePieces&) = delete;

    std::size_t Size() const {
        std::size_t size = 0;
        for (const std::string_view piece : m_pieces)
            size += piece.size();
        return size;
    }
    // Writes Size() bytes.
    void CopyTo(char* out) const {
        for (const std::string_view piece : m_pieces)
            out = std::copy(piece.begin(), piece.end(), out);
    }

private:
    using Buffer = std::array<char, 12>;
    // Twelve characters hold any 32-bit value, the longest being the 11 of -2147483648, so the
    // conversion cannot run out of room.
    static std::string_view Digits(Buffer& buffer, std::int32_t value) {
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        return std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    }

    Buffer m_width{}, m_height{};
    std::array<std::string_view, 7> m_pieces;
};

}  // namespace

std::string PictureLine(const std::string& space, const PicturePlan& plan) {
    const LinePieces pieces(space, plan);
    std::string line(pieces.Size(), '\0');
    pieces.CopyTo(line.data());
    return line;
}

void AddPictureLine(std::string& page, const std::string& space, const PicturePlan& plan) {
    std::size_t at = std::string::npos;
    if (plan.aboveThePage) {
        // sizeof counts the closing null, hence the - 1 below: the line goes in 8 bytes on, right
        // after the line break.
        const std::size_t body = page.find(kBodyLine);
        if (body != std::string::npos)
            at = body + sizeof kBodyLine - 1;
    } else {
        // Searched from the end, so the last such line counts.
        at = page.rfind(kBodyEndLine);
    }
    if (at == std::string::npos)
        return;
    const LinePieces pieces(space, plan);
    // Opens the whole gap at once, so the rest of the page moves only once.
    page.insert(at, pieces.Size(), '\0');
    pieces.CopyTo(&page[at]);
}

std::string PictureStyle(const std::string& space, const PicturePlan& plan, const std::string& pictureUrl) {
    return "div.game-picture[data-picture=\"" + space + "\"]{background:url(\"" + pictureUrl +
           "\") no-repeat;background-size:" + std::to_string(plan.width) + "px " + std::to_string(plan.height) + "px}";
}
