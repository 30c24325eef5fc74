#pragma once
#include <string>

class GuideState;
class ScriptText;

// The one document of the run. The work itself lives in the editor (the
// script) and the guide state (the steps); the document knows the file the
// work belongs to and whether the work has changes that file lacks. It
// restarts both for a new document and fixes the working folder.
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
    // The application has read the work from the file by then.
    bool OnOpenDocument(const std::string& path);

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    // The document's file; empty while the work is untitled.
    const std::string& GetPathName() const { return m_path; }
    void SetPathName(const std::string& path) { m_path = path; }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified) { m_bModified = modified; }

private:
    GuideState& m_guide;
    std::string m_title;
    std::string m_path;
    bool m_bModified = false;
};
