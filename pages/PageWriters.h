#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "GuideState.h"

// The writers of the guide pages. Each writes one page file in the common
// frame from the guide state after the page's own step has been recorded.
//
// A writer given the path opens the file itself ("w+t": created or emptied)
// and returns false, writing nothing, when it cannot. A writer given an open
// file writes the page into it and closes it. Writers whose page carries no
// object number ignore n; the state is only read, never changed.
using PathPageWriter = bool (*)(const std::string& path, std::int32_t n, const GuideState& state);
using FilePageWriter = bool (*)(std::FILE* file, std::int32_t n, const GuideState& state);

// Home and menus.
bool WriteIndexPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteAdditionPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeletionPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteModificationPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteChangeCameraPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteSoundPage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteGroundPage(const std::string& path, std::int32_t n, const GuideState& state);

// Object features. The display page serves disp_character and disp_ground.
bool WriteAddCharacterPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDisplayPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteAnimationCharacterPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WritePoseCharacterPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteProgressCharacterPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteOperateCharacterPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteConflictCharacterPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteRandomMovePage(const std::string& path, std::int32_t n, const GuideState& state);

// Object modification and deletion.
bool WriteEraseCharacterPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeleteCharacterPage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteDeletePosePage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteDeleteAnimationPage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteDeleteOperatePage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeleteConflictPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeleteRandomMovePage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteModifyCharacterPosPage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteModifyCharacterFilePage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteModifyQuaFilePage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteModifyOperatePage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteModifyConflictPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteModifyRandomMovePage(const std::string& path, std::int32_t n, const GuideState& state);

// Camera, ground, range and sound. The range removal page serves
// delete_movable_range and modify_movable_range.
bool WriteChangeMoveCameraPage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteChangeNormalCameraPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteModifyCameraPosPage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteModifyCameraDegPage(std::FILE* file, std::int32_t n, const GuideState& state);
bool WriteAddGroundPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteIntersectGroundPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteModifyGroundFilePage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeleteDispGroundPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeleteGroundPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeleteIntersectGroundPage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteMovableRangePage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeleteMovableRangePage(const std::string& path, std::int32_t n, const GuideState& state);
bool WritePlaySoundFilePage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteModifySoundFilePage(const std::string& path, std::int32_t n, const GuideState& state);
bool WriteDeleteSoundFilePage(const std::string& path, std::int32_t n, const GuideState& state);
