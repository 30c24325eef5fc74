#include "PictureLine.h"

namespace {

constexpr char kBodyLine[] = "<body>\r\n";
constexpr char kBodyEndLine[] = "</body>\r\n";

}  // namespace

std::string PictureLine(const std::string& space, const PicturePlan& plan) {
    std::string line;
    line.reserve(128);
    line.append("<div class=\"game-picture\" data-picture=\"").append(space).append("\" style=\"width:");
    return line.append(std::to_string(plan.width)).append("px;height:").append(std::to_string(plan.height))
        .append("px;margin:0 0 12px\"></div>\r\n");
}

void AddPictureLine(std::string& page, const std::string& line, const PicturePlan& plan) {
    if (line.empty())
        return;
    if (plan.aboveThePage) {
        const std::size_t body = page.find(kBodyLine);
        if (body != std::string::npos)
            page.insert(body + sizeof kBodyLine - 1, line);
    } else {
        const std::size_t end = page.rfind(kBodyEndLine);
        if (end != std::string::npos)
            page.insert(end, line);
    }
}

bool FillPictureSpace(std::string& page, const std::string& space, const PicturePlan& plan, const std::string& pictureUrl) {
    const std::string line = PictureLine(space, plan);
    const std::size_t at = page.find(line);
    if (at == std::string::npos)
        return false;
    const std::string image = "<img src=\"" + pictureUrl + "\" width=\"" + std::to_string(plan.width) + "\" height=\"" +
                              std::to_string(plan.height) + "\" alt=\"\">";
    page.insert(at + line.size() - std::string("</div>\r\n").size(), image);
    return true;
}
