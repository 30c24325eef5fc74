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
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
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
    return ReplaceAll(*cp932, "\n", "\r\n");
}

namespace {

struct StepRow {
    StepType type;
    std::int32_t mode;
    std::int32_t lines;
};

// The modes and line counts the router records for these steps.
constexpr StepRow kRows[] = {
    {StepType::index, 0, 0},
    {StepType::template_, 0, 45},
    {StepType::add_character, 0, 8},
    {StepType::disp_character, 0, 4},
    {StepType::delete_character, 2, 8},
    {StepType::erase_character, 2, 4},
    {StepType::delete_animation, 2, 6},
    {StepType::delete_pose, 2, 2},
    {StepType::animation_character, 0, 6},
    {StepType::pose_character, 0, 2},
    {StepType::progress_character, 1, 1},
    {StepType::operate_character, 0, 8},
    {StepType::delete_operate, 2, 8},
    {StepType::conflict_character, 0, 1},
    {StepType::delete_conflict, 2, 18},
    {StepType::random_move, 0, 4},
    {StepType::delete_random_move, 2, 4},
    {StepType::play_sound_file, 0, 4},
    {StepType::modify_sound_file, 1, 4},
    {StepType::delete_sound_file, 2, 4},
    {StepType::add_ground, 0, 2},
    {StepType::disp_ground, 0, 4},
    {StepType::intersect_ground, 0, 10},
    {StepType::delete_intersect_ground, 2, 10},
    {StepType::delete_disp_ground, 2, 4},
    {StepType::delete_ground, 2, 2},
    {StepType::movable_range, 0, 18},
    {StepType::delete_movable_range, 2, 18},
    {StepType::modify_movable_range, 2, 18},
};

}  // namespace

void Record(GuideState& state, StepType type, std::int32_t object) {
    for (const StepRow& row : kRows) {
        if (row.type == type) {
            state.RecordStep(object, type, row.mode, row.lines);
            return;
        }
    }
    state.RecordStep(object, type, 0, 0);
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
    return ReplacePageFile(file.parent_path().native(), file.filename().native(), [&](std::FILE* page) {
        return GuidePageWriters().Write(step, page, n, state);
    });
}

}  // namespace pagetest
