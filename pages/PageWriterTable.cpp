#include "PageWriterTable.h"

#include "PageWriters.h"

namespace {

using W = PageWriterId;

struct Binding {
    PageWriterId id;
    PageWriter writer;
};

constexpr Binding ByPath(PageWriterId id, PathPageWriter writer) { return {id, {writer, nullptr}}; }
constexpr Binding ByFile(PageWriterId id, FilePageWriter writer) { return {id, {nullptr, writer}}; }

constexpr Binding kBindings[] = {
    ByPath(W::Index, WriteIndexPage),
    ByPath(W::Addition, WriteAdditionPage),
    ByPath(W::Deletion, WriteDeletionPage),
    ByPath(W::Modification, WriteModificationPage),
    ByPath(W::ChangeCamera, WriteChangeCameraPage),
    ByFile(W::Sound, WriteSoundPage),
    ByPath(W::Ground, WriteGroundPage),
    ByPath(W::AddCharacter, WriteAddCharacterPage),
    ByPath(W::Display, WriteDisplayPage),
    ByPath(W::AnimationCharacter, WriteAnimationCharacterPage),
    ByPath(W::PoseCharacter, WritePoseCharacterPage),
    ByPath(W::ProgressCharacter, WriteProgressCharacterPage),
    ByPath(W::OperateCharacter, WriteOperateCharacterPage),
    ByPath(W::ConflictCharacter, WriteConflictCharacterPage),
    ByPath(W::RandomMove, WriteRandomMovePage),
    ByPath(W::EraseCharacter, WriteEraseCharacterPage),
    ByFile(W::DeleteCharacter, WriteDeleteCharacterPage),
    ByFile(W::DeletePose, WriteDeletePosePage),
    ByFile(W::DeleteAnimation, WriteDeleteAnimationPage),
    ByPath(W::DeleteOperate, WriteDeleteOperatePage),
    ByPath(W::DeleteConflict, WriteDeleteConflictPage),
    ByPath(W::DeleteRandomMove, WriteDeleteRandomMovePage),
    ByFile(W::ModifyCharacterPos, WriteModifyCharacterPosPage),
    ByFile(W::ModifyCharacterFile, WriteModifyCharacterFilePage),
    ByFile(W::ModifyQuaFile, WriteModifyQuaFilePage),
    ByPath(W::ModifyOperate, WriteModifyOperatePage),
    ByPath(W::ModifyConflict, WriteModifyConflictPage),
    ByPath(W::ModifyRandomMove, WriteModifyRandomMovePage),
    ByFile(W::ChangeMoveCamera, WriteChangeMoveCameraPage),
    ByPath(W::ChangeNormalCamera, WriteChangeNormalCameraPage),
    ByFile(W::ModifyCameraPos, WriteModifyCameraPosPage),
    ByFile(W::ModifyCameraDeg, WriteModifyCameraDegPage),
    ByPath(W::AddGround, WriteAddGroundPage),
    ByPath(W::IntersectGround, WriteIntersectGroundPage),
    ByPath(W::ModifyGroundFile, WriteModifyGroundFilePage),
    ByPath(W::DeleteDispGround, WriteDeleteDispGroundPage),
    ByPath(W::DeleteGround, WriteDeleteGroundPage),
    ByPath(W::DeleteIntersectGround, WriteDeleteIntersectGroundPage),
    ByPath(W::MovableRange, WriteMovableRangePage),
    ByPath(W::DeleteMovableRange, WriteDeleteMovableRangePage),
    ByPath(W::PlaySoundFile, WritePlaySoundFilePage),
    ByPath(W::ModifySoundFile, WriteModifySoundFilePage),
    ByPath(W::DeleteSoundFile, WriteDeleteSoundFilePage),
};

PageWriterTable BuildTable() {
    PageWriterTable table{};
    for (const Binding& binding : kBindings)
        table[static_cast<std::size_t>(binding.id)] = binding.writer;
    return table;
}

}  // namespace

const PageWriterTable& GuidePageWriters() {
    static const PageWriterTable table = BuildTable();
    return table;
}
