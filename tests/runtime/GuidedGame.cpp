/*
 * Replays a fixed list of page visits through one simulated user and hands back that user or the
 * script text it ended with. A visit that answers with a non-empty string stops the replay with an
 * exception.
 */
#include "GuidedGame.h"

#include <stdexcept>

#include "SimulatedUser.h"

SimulatedUser GuidedGameUser() {
    using S = StepType;
    // Order matters, since one user carries its state from visit to visit. The second field, where
    // given, is the object's number, so object 1's pages come after the second add_character.
    const std::vector<PageVisit> visits = {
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
        {S::ground}, {S::movable_range},
    };
    SimulatedUser user;
    for (const PageVisit& visit : visits) {
        const std::string wrong = user.Visit(visit);
        if (!wrong.empty())
            throw std::runtime_error("the guide misled the user: " + wrong);
    }
    return user;
}

std::string GuidedGameScript() { return GuidedGameUser().ScriptText(); }
