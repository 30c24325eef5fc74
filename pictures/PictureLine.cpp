#include "PictureLine.h"

namespace {

constexpr char kBodyLine[] = "<body>\r\n";
constexpr char kBodyEndLine[] = "</body>\r\n";

std::string Size(const PicturePlan& plan) {
    return "width:" + std::to_string(plan.width) + "px;height:" + std::to_string(plan.height) + "px;margin:0 0 12px";
}

std::string Image(const PicturePlan& plan, const std::string& url) {
    return "<img src=\"" + url + "\" width=\"" + std::to_string(plan.width) + "\" height=\"" +
           std::to_string(plan.height) + "\" alt=\"\">";
}

}  // namespace

std::string PictureLine(const std::string& key, const PicturePlan& plan, const std::optional<std::string>& pictureUrl) {
    return "<div class=\"game-picture\" data-picture=\"" + key + "\" style=\"" + Size(plan) + "\">" +
           (pictureUrl ? Image(plan, *pictureUrl) : std::string()) + "</div>\r\n";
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

// The key and the URL are made of hexadecimal digits and of a file URL's
// percent-encoded bytes: neither needs quoting inside the script's strings.
std::string ShowPictureScript(const std::string& key, const PicturePlan& plan, const std::string& pictureUrl) {
    return "(function(){var d=document.querySelector('div.game-picture[data-picture=\"" + key +
           "\"]');if(!d||d.firstChild)return;var i=new Image(" + std::to_string(plan.width) + "," +
           std::to_string(plan.height) + ");i.alt='';i.onload=function(){if(!d.firstChild)d.appendChild(i);};i.src='" +
           pictureUrl + "';})();";
}
