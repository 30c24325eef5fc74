#include "CLumoStudioDoc.h"

#include <filesystem>
#include <system_error>

#include "CLumoStudioApp.h"
#include "CMainFrame.h"
#include "CProgrammingView.h"
#include "GetModuleDir.h"
#include "GuideState.h"
#include "HspCompilerBridge.h"

CLumoStudioDoc::~CLumoStudioDoc() { FreeProcessObjects(); }

void FreeProcessObjects() {
    delete g_pCompilerBridge;
    g_pCompilerBridge = nullptr;
    delete g_guideState;
    g_guideState = nullptr;
}

bool CLumoStudioDoc::OnNewDocument() {
    // The first document comes before the frame is the main window; every
    // later one restarts the script and the guide without asking.
    if (CMainFrame* frame = wxGetApp().MainFrame(); frame && frame->GetHandle()) {
        frame->m_pProgrammingView->ClearText();
        g_guideState->Reset();
    }
    // A missing folder leaves the current directory as it is.
    const std::string folder = GetModuleDir() + "Default";
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
    return true;
}

bool CLumoStudioDoc::OnOpenDocument(const std::string&) { return true; }
