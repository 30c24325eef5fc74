/*
 * Hands out one static button list, built on the first call; the non-separator order matches the
 * images in DrawToolbarStrip.
 */
#include "Toolbar.h"

#include "ResourceIds.h"

const std::vector<ToolbarButton>& MainToolbar() {
    static const std::vector<ToolbarButton> kButtons = {
        {res::kCmdEditCut, "切取"},
        {res::kCmdEditCopy, "ｺﾋﾟｰ"},
        {res::kCmdEditPaste, "貼付"},
        {0, nullptr},
        {res::kCmdCompileAndRun, "実行"},
        {res::kCmdMakeExecutable, "書出"},
    };
    return kButtons;
}
