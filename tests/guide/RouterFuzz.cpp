// libFuzzer target: any navigation text through page name, object number
// and route decision, checking what must hold for every input.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "FileUrl.h"
#include "GuidePageTable.h"
#include "ObjectNumber.h"
#include "PageName.h"
#include "RouteDecision.h"
#include "Utf8Text.h"

namespace {

const std::string kFolder = "/app/LumoStudioHTML";

// Traps instead of using assert, so a broken rule stops the process even in a build with NDEBUG,
// and libFuzzer keeps the input.
void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

// The reference that ParseObjectNumber is held to. The input has no terminating NUL, so strtol
// gets a copy that ends at the first NUL in it. Clamping makes the result the same for any width
// of long: "3000000000" gives 2147483647.
std::int32_t ClampedStrtol(std::string_view text) {
    const std::string terminated(text.substr(0, text.find('\0')));
    const long value = std::strtol(terminated.c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

bool BeginsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);

    const std::string_view name = PageNameOf(url, Utf8CharLength);
    Require(name.find_first_of("/\\") == std::string_view::npos);
    // The name has to be a view into the input itself, even when it is empty, not into some other
    // buffer.
    Require(name.data() >= url.data() && name.data() + name.size() <= url.data() + url.size());

    Require(ParseObjectNumber(url) == ClampedStrtol(url));

    // UTF-8 never hides an ASCII byte inside a character, so the stepping
    // search finds exactly what a byte search finds.
    Require(IsPassThroughUrl(url) == (url.find("http://") != std::string_view::npos));

    const RouteDecision decision = DecideRoute(url, kFolder, GuidePageTable());
    // Without a page path there is nothing to match a row against, so a match here would be a
    // contradiction.
    if (decision.pagePath.empty()) {
        Require(!decision.match);
        return 0;
    }
    Require(LocalPathOfFileUrl(url).has_value());
    Require(BeginsWith(decision.pagePath, kFolder + "/"));
    const std::string_view file = std::string_view(decision.pagePath).substr(kFolder.size() + 1);
    Require(!file.empty() && file != "." && file != "..");
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // end before it.
    Require(file.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos);
    if (decision.match) {
        const std::string_view pageName = PageNameOf(decision.pagePath, Utf8CharLength);
        const PageRow& row = *decision.match->row;
        Require(BeginsWith(pageName, row.keyword));
        // The number has to come from the text right behind the row's keyword.
        Require(decision.match->number == ParseObjectNumber(pageName.substr(row.keyword.size())));
    }
    return 0;
}
