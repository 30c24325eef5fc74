/*
 * Builds guide states, writes pages and works out the bytes they must have, for the page tests.
 * Record takes a step's mode and line count from the page table, and StateWithObjects chains such
 * steps into a usual session. CallWriter finds the writer in the same table and puts its text in
 * place of the file, which ReadFile then returns for comparison with ExpectedPageBytes.
 */
#include "PageTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Cp932Text.h"
#include "SafePageFile.h"

namespace pagetest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumo-pages-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so they must end the pattern.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    // The error code keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps CR LF as it is. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // Skips past the inserted text; otherwise turning "\n" into "\r\n" would find the same line
    // feed again without end. `from` must not be empty.
    for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

std::string ExpectedPageBytes(const std::string& bodyUtf8) {
    const std::string page =
        "<html>\n"
        "<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
        "<meta http-equiv=\"content-style-type\" content=\"text/css\" />\n"
        "<link href=\"./style.css\" rel=\"stylesheet\" type=\"text/css\" />\n"
        "</head>\n"
        "<body>\n" +
        bodyUtf8 +
        "</body>\n"
        "</html>\n";
    const std::optional<std::string> cp932 = Utf8ToCp932(page);
    if (!cp932)
        throw std::runtime_error("expected text not storable in code page 932");
    // Done after the conversion, which is sound because no second byte of a code page 932
    // character equals a line feed.
    return ReplaceAll(*cp932, "\n", "\r\n");
}

void Record(GuideState& state, StepType type, std::int32_t object) {
    // A step without a row is recorded with mode and line count 0.
    const PageRow* row = GuidePageTable().RowOf(type);
    state.RecordStep(object, type, row ? row->mode : 0, row ? row->lineCount : 0);
}

GuideState StateWithObjects(std::int32_t count) {
    GuideState state;
    Record(state, StepType::index);
    Record(state, StepType::template_);
    Record(state, StepType::index);
    for (std::int32_t i = 0; i < count; ++i) {
        Record(state, StepType::add_character);
        Record(state, StepType::disp_character);
    }
    Record(state, StepType::index);
    return state;
}

bool CallWriter(StepType step, const std::string& path, std::int32_t n, const GuideState& state) {
    const std::filesystem::path file(path);
    const PageRow* row = GuidePageTable().RowOf(step);
    const std::optional<std::string> page = row && row->writer ? row->writer(n, state) : std::nullopt;
    // False for a step without a row or writer, for a writer that gives no text, and for a failed
    // replacement; in the first two cases the file is not touched.
    return page && ReplacePageFile(file.parent_path().native(), file.filename().native(), *page);
}

}  // namespace pagetest
