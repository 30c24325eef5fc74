#include "CLumoStudioDoc.h"

#include <filesystem>
#include <system_error>

#include "UserFolder.h"
#include "GuideState.h"
#include "ScriptText.h"

bool CLumoStudioDoc::OnNewDocument(ScriptText* shownScript) {
    // Every document after the first restarts the script and the guide
    // without asking.
    if (shownScript) {
        shownScript->ClearText();
        m_guide.Reset();
    }
    // A missing folder leaves the current directory as it is.
    const std::string folder = UserFolder() + "Default";
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
    return true;
}
