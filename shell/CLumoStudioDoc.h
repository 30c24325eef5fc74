#pragma once
#include <string>

class GuideState;
class ScriptText;

// The one document of the run. It stores nothing: the script lives in the
// editor, the guide's progress in the guide state. It restarts both for a
// new document and fixes the working folder.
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
    // Reads nothing: a file opens an empty document that restarts the guide.
    bool OnOpenDocument(const std::string& path);

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

private:
    GuideState& m_guide;
    std::string m_title;
};
