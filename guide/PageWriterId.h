#pragma once
#include <cstddef>

// The page writers, one per distinct page text. Two pages share a writer
// with another page: disp_ground uses Display and modify_movable_range uses
// DeleteMovableRange. The guide names them; the pages bind them.
enum class PageWriterId : std::size_t {
    None,  // the supplied template page is shown as it is
    Index,
    Addition,
    Deletion,
    Modification,
    ChangeCamera,
    Sound,
    Ground,
    AddCharacter,
    Display,
    AnimationCharacter,
    PoseCharacter,
    ProgressCharacter,
    OperateCharacter,
    ConflictCharacter,
    RandomMove,
    EraseCharacter,
    DeleteCharacter,
    DeletePose,
    DeleteAnimation,
    DeleteOperate,
    DeleteConflict,
    DeleteRandomMove,
    ModifyCharacterPos,
    ModifyCharacterFile,
    ModifyQuaFile,
    ModifyOperate,
    ModifyConflict,
    ModifyRandomMove,
    ChangeMoveCamera,
    ChangeNormalCamera,
    ModifyCameraPos,
    ModifyCameraDeg,
    AddGround,
    IntersectGround,
    ModifyGroundFile,
    DeleteDispGround,
    DeleteGround,
    DeleteIntersectGround,
    MovableRange,
    DeleteMovableRange,
    PlaySoundFile,
    ModifySoundFile,
    DeleteSoundFile,
    Count,
};

constexpr std::size_t kPageWriterCount = static_cast<std::size_t>(PageWriterId::Count);
