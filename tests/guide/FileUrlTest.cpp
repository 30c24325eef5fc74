/*
 * Checks the conversion between file URLs and local paths in both directions: a table of URLs with
 * the path or the refusal each must give, then paths that must survive the way out and back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FileUrl.h"

TEST(FileUrl, LocalPathOfFileUrls) {
    // The query and fragment are cut before the escapes are decoded, so %23%3F stays in the name
    // as #?. Decoded dots are kept as they are, but an escaped slash or a NUL refuses the whole
    // URL.
    const struct {
        // A std::string, since one row holds a NUL and needs its length of 27 given.
        std::string url;
        std::optional<std::string> path;
    } cases[] = {
        {"file:///app/LumoStudioHTML/index.html", "/app/LumoStudioHTML/index.html"},
        {"file://localhost/app/index.html", "/app/index.html"},
        {"FILE://LocalHost/app/index.html", "/app/index.html"},
        {"file:///a%20b/%E6%97%A5%e6%9c%ac.html", "/a b/日本.html"},
        {"file:///app/index.html#top", "/app/index.html"},
        {"file:///app/index.html?x=1#y", "/app/index.html"},
        {"file:///app/%23%3F.html", "/app/#?.html"},
        {"file:///app/x%5Cindex.html", "/app/x\\index.html"},
        {"file:///app/%2E%2E/index.html", "/app/../index.html"},
        {"file:///", "/"},
        {"file:///app/LumoStudioHTML%2Findex.html", std::nullopt},
        {"file:///app/LumoStudioHTML%2findex.html", std::nullopt},
        {"file:///app/index.html%00.txt", std::nullopt},
        {std::string("file:///app/index.html\0.txt", 27), std::nullopt},
        {"file:///app/index%", std::nullopt},
        {"file:///app/index%4", std::nullopt},
        {"file:///app/index%G0", std::nullopt},
        {"file://server/app/index.html", std::nullopt},
        {"file://", std::nullopt},
        {"file:/app/index.html", std::nullopt},
        {"file:app/index.html", std::nullopt},
        {"/app/index.html", std::nullopt},
        {"https://example.com/index.html", std::nullopt},
        {"about:blank", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalPathOfFileUrl(c.url), c.path) << c.url.c_str();
}

TEST(FileUrl, EncodedPathsComeBackUnchanged) {
    // The literal %41 must not come back as A, and the last path has bytes that are not UTF-8.
    const std::string paths[] = {
        "/app/LumoStudioHTML/index.html",
        "/a b/日本語/%41#?\\:.html",
        std::string("/\x01\x7F\xFF/x", 6),
    };
    for (const std::string& path : paths) {
        const std::string url = FileUrlOfLocalPath(path);
        EXPECT_EQ(url.find_first_of(" #?%\\", 7), url.find('%', 7)) << url;
        EXPECT_EQ(LocalPathOfFileUrl(url), path) << url;
    }
    EXPECT_EQ(FileUrlOfLocalPath("/a b/日"), "file:///a%20b/%E6%97%A5");
}
