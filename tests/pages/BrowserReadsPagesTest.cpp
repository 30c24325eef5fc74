// A real browser engine reads the pages as we write them: Chromium, headless,
// prints the document it built from each file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "GuidePageTable.h"
#include "PageRouter.h"
#include "PageTestSupport.h"

using namespace pagetest;

namespace {

std::string FindChromium() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (access(candidate, X_OK) == 0)
            return candidate;
    return {};
}

// The document Chromium built from a local file, as UTF-8 markup. This
// machine has no network: the flags keep Chromium from reaching for one.
std::string DumpDom(const std::string& chromium, const std::string& file, const TempDir& profile,
                    const std::string& moreFlags = "") {
    std::string command = chromium +
                          " --headless --dump-dom --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --user-data-dir=" +
                          profile.path() + moreFlags;
    if (geteuid() == 0)
        command += " --no-sandbox";
    command += " 'file://" + file + "' 2>/dev/null";
    std::string dom;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            dom.append(buffer, got);
        pclose(pipe);
    }
    return dom;
}

// What a browser keeps of a fragment in a <pre>: a line feed right after the
// opening tag is dropped, CR LF reads as LF.
std::string AsParsed(std::string fragment) {
    if (!fragment.empty() && fragment[0] == '\n')
        fragment.erase(0, 1);
    return fragment;
}

class BrowserReadsPages : public ::testing::Test {
protected:
    void SetUp() override {
        m_chromium = FindChromium();
        if (m_chromium.empty())
            GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it); browser check skipped";
        std::filesystem::copy_file(LUMO_PAGE_SOURCES "/style.css", m_pages.File("style.css"));
    }

    std::string Dom(const std::string& file, const std::string& moreFlags = "") {
        return DumpDom(m_chromium, file, m_profile, moreFlags);
    }

    std::string m_chromium;
    TempDir m_pages;
    TempDir m_profile;
};

TEST_F(BrowserReadsPages, MenuPageTextIsDecoded) {
    GuideState state = StateWithObjects(13);
    state.RecordStep(-1, StepType::index, 0, 0);
    ASSERT_TRUE(CallWriter(StepType::index, m_pages.File("index.html"), 0, state));

    const std::string dom = Dom(m_pages.File("index.html"));
    EXPECT_NE(dom.find("<h1>どのオブジェクトの機能を追加・変更・削除しますか？</h1>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<a href=\"addition12.html\">既存のオブジェクト12の機能を追加</a>"), std::string::npos) << dom;
}

TEST_F(BrowserReadsPages, RedFragmentBlockHoldsTheFragment) {
    GuideState state = StateWithObjects(13);
    state.RecordStep(-1, StepType::add_character, 0, 8);
    ASSERT_TRUE(CallWriter(StepType::add_character, m_pages.File("add_character.html"), 0, state));

    const std::string dom = Dom(m_pages.File("add_character.html"));
    EXPECT_NE(dom.find("<h1>オブジェクトを追加します。</h1>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("赤字のスクリプトがコピーされるので"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<pre>" + AsParsed(state.BuildSnippet(true)) + "</pre>"), std::string::npos) << dom;
}

TEST_F(BrowserReadsPages, GreenFragmentBlockHoldsTheFragment) {
    GuideState state = StateWithObjects(13);
    state.RecordStep(12, StepType::progress_character, 1, 1);
    ASSERT_TRUE(CallWriter(StepType::progress_character, m_pages.File("progress_character12.html"), 12, state));

    const std::string dom = Dom(m_pages.File("progress_character12.html"));
    EXPECT_NE(dom.find("<pre class=\"green\">\t\tE3DRender scid1, hsid(12), 0, frameno12, 0\n</pre>"), std::string::npos)
        << dom;
    EXPECT_NE(dom.find("[p1]E3DInitやE3DCreateSwapChainで取得したＩＤ"), std::string::npos) << dom;
}

TEST_F(BrowserReadsPages, PageWithoutFragmentIsDecoded) {
    const GuideState state = StateWithObjects(1);
    ASSERT_TRUE(CallWriter(StepType::delete_random_move, m_pages.File("delete_random_move0.html"), 0, state));

    const std::string dom = Dom(m_pages.File("delete_random_move0.html"));
    EXPECT_NE(dom.find("ランダムな-9～9までの値を生成し回転角にします。"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("<pre"), std::string::npos) << dom;
}

TEST_F(BrowserReadsPages, PageWrittenIntoAnOpenedFileIsDecoded) {
    GuideState state = StateWithObjects(1);
    state.RecordStep(0, StepType::sound, 0, 0);
    ASSERT_TRUE(CallWriter(StepType::sound, m_pages.File("sound.html"), 0, state));

    const std::string dom = Dom(m_pages.File("sound.html"));
    EXPECT_NE(dom.find("<a href=\"play_sound_file.html\">サウンドのBGM曲を追加</a>"), std::string::npos) << dom;
}

TEST_F(BrowserReadsPages, SuppliedTemplatePageIsDecoded) {
    const std::string installed = LUMO_APP_DIR "/LumoStudioHTML/template.html";
    ASSERT_TRUE(Exists(installed)) << "the build lays out " << installed;
    std::filesystem::copy_file(installed, m_pages.File("template.html"));

    const std::string dom = Dom(m_pages.File("template.html"));
    EXPECT_NE(dom.find("赤矢印"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<a href=\"index.html\">"), std::string::npos) << dom;
}

}  // namespace

namespace {

// The range page explains its first check with the code line itself; it must
// read as text, not vanish into an unknown tag.
TEST_F(BrowserReadsPages, RangeExplanationShowsItsCodeLine) {
    GuideState state = StateWithObjects(1);
    state.RecordStep(-1, StepType::add_ground, 0, 2);
    state.RecordStep(-1, StepType::movable_range, 0, 18);
    ASSERT_TRUE(CallWriter(StepType::movable_range, m_pages.File("movable_range.html"), 0, state));

    const std::string dom = Dom(m_pages.File("movable_range.html"));
    EXPECT_NE(dom.find("<p>if ( posX &lt; -5000 ) : posX = -4900 : E3DRotateY hsid(cnt), 180<br>もし範囲外(-5000)"),
              std::string::npos)
        << dom;
}

}  // namespace

namespace {

// Lays out every guide page in frames as wide as the guide pane, once the
// frames have loaded, and writes what scrolls sideways into the document:
// a fragment block whose text is wider than the block, or a page wider
// than its frame. "measured" with the number of pages seen comes last.
std::string MeasuringPage(const std::vector<std::string>& pages, const std::vector<int>& widths) {
    std::string list;
    for (const std::string& page : pages)
        list += (list.empty() ? "\"" : ",\"") + page + "\"";
    std::string widthList;
    for (int width : widths)
        widthList += (widthList.empty() ? "" : ",") + std::to_string(width);
    return "<!DOCTYPE html><html><body><pre id=\"found\"></pre><script>\n"
           "const pages = [" + list + "], widths = [" + widthList + "];\n"
           "const found = document.getElementById('found');\n"
           "let left = pages.length * widths.length, seen = 0;\n"
           "function measure(frame, page, width) {\n"
           "  const doc = frame.contentDocument, root = doc.documentElement;\n"
           "  if (root.scrollWidth > root.clientWidth)\n"
           "    found.textContent += page + ' at ' + width + ': the page is ' + root.scrollWidth + ' wide in ' + root.clientWidth + '\\n';\n"
           "  doc.querySelectorAll('pre').forEach((pre, i) => {\n"
           "    if (pre.scrollWidth > pre.clientWidth)\n"
           "      found.textContent += page + ' at ' + width + ': block ' + i + ' holds ' + pre.scrollWidth + ' in ' + pre.clientWidth + '\\n';\n"
           "  });\n"
           "  ++seen;\n"
           "  if (--left == 0) found.textContent += 'measured ' + seen;\n"
           "}\n"
           "for (const width of widths) for (const page of pages) {\n"
           "  const frame = document.createElement('iframe');\n"
           "  frame.style.cssText = 'border: 0; height: 500px; width: ' + width + 'px';\n"
           "  frame.onload = () => measure(frame, page, width);\n"
           "  frame.src = page;\n"
           "  document.body.appendChild(frame);\n"
           "}\n"
           "</script></body></html>\n";
}

// Every page the guide writes, each reached with its step recorded as the
// router records it, in a state of 13 objects so that object numbers have
// two digits: the longest fragment lines there are. The guide pane is
// about 480 pixels wide in a window of the usual size, narrower when the
// divider is moved.
TEST_F(BrowserReadsPages, NoFragmentBlockOrPageScrollsSideways) {
    GuideState state = StateWithObjects(13);
    const PageRouter router(GuidePageTable(), m_pages.path());
    for (const PageRow& row : GuidePageTable())
        router.Route("file://" + m_pages.File(std::string(row.keyword) + "12.html"), state);
    std::filesystem::copy_file(LUMO_APP_DIR "/LumoStudioHTML/template.html", m_pages.File("template.html"));

    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(m_pages.path()))
        if (entry.path().extension() == ".html")
            pages.push_back(entry.path().filename().string());
    ASSERT_NE(ReadFile(m_pages.File("intersect_ground12.html")).find("E3DChkConfGround hsid(cnt), ghsid(0), 1, 1000.0"),
              std::string::npos)
        << "the longest fragment line is among them";

    std::ofstream(m_pages.File("measure.html")) << MeasuringPage(pages, {480, 320});
    const std::string dom = Dom(m_pages.File("measure.html"), " --allow-file-access-from-files --virtual-time-budget=20000");
    const std::size_t start = dom.find("<pre id=\"found\">"), end = dom.find("</pre>", start);
    ASSERT_NE(end, std::string::npos) << dom;
    const std::string found = dom.substr(start + 16, end - start - 16);
    EXPECT_EQ(found, "measured " + std::to_string(pages.size() * 2));
}

}  // namespace
