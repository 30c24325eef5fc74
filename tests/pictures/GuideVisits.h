#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileUrl.h"
#include "GuidePageTable.h"
#include "StepType.h"

// A page of the guide as the user reaches it: its step and the object its
// name carries.
struct GuideVisit {
    StepType type;
    std::int32_t object = 0;
};

inline std::string VisitUrl(const std::string& pageFolder, GuideVisit visit) {
    const PageRow* row = GuidePageTable().RowOf(visit.type);
    std::string name(row->keyword);
    if (row->object == StepObject::Page)
        name += std::to_string(visit.object);
    return FileUrlOfLocalPath(pageFolder + "/" + name + ".html");
}

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using S = StepType;

// Every feature for two objects, the camera following object 0, music, a
// ground with collision and the range; then object 1's walk and its
// wandering taken out again.
inline const std::vector<GuideVisit> kGuidedCourse = {
    {S::index}, {S::template_}, {S::index},
    {S::add_character}, {S::disp_character}, {S::index},
    {S::addition, 0}, {S::animation_character, 0}, {S::pose_character, 0}, {S::progress_character, 0},
    {S::addition, 0}, {S::operate_character, 0},
    {S::addition, 0}, {S::conflict_character, 0},
    {S::add_character}, {S::disp_character}, {S::index},
    {S::addition, 1}, {S::animation_character, 1}, {S::pose_character, 1}, {S::progress_character, 1},
    {S::addition, 1}, {S::random_move, 1},
    {S::addition, 1}, {S::conflict_character, 1},
    {S::change_camera}, {S::change_move_camera, 0},
    {S::sound}, {S::play_sound_file},
    {S::ground}, {S::add_ground}, {S::disp_ground},
    {S::ground}, {S::intersect_ground},
    {S::ground}, {S::movable_range}, {S::index},
    {S::deletion, 1}, {S::delete_random_move, 1}, {S::index},
};
