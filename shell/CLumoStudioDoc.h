#pragma once

class GuideState;
class ScriptText;

// The one document of the run. The work itself lives in the editor (the
// script) and the guide state (the steps), the file it belongs to in the
// work session; the document restarts both for a new work and fixes the
// working folder.
class CLumoStudioDoc {
public:
    // The guide state outlives the document.
    explicit CLumoStudioDoc(GuideState& guide) : m_guide(guide) {}
    CLumoStudioDoc(const CLumoStudioDoc&) = delete;
    CLumoStudioDoc& operator=(const CLumoStudioDoc&) = delete;

    // `shownScript` is the editor of the main window that already shows a
    // document, which a new document empties; null for the first document,
    // which comes before its window is the main window.
    bool OnNewDocument(ScriptText* shownScript);

private:
    GuideState& m_guide;
};
