#pragma once
#include <string>

// The one document of the run. It stores nothing: the script lives in the
// editor, the guide's progress in the guide state. It restarts both for a
// new document, fixes the working folder, and at the end frees the
// process-wide compiler bridge and guide state.
class CLumoStudioDoc {
public:
    CLumoStudioDoc() = default;
    ~CLumoStudioDoc();
    CLumoStudioDoc(const CLumoStudioDoc&) = delete;
    CLumoStudioDoc& operator=(const CLumoStudioDoc&) = delete;

    bool OnNewDocument();
    // Reads nothing: a file opens an empty document that restarts the guide.
    bool OnOpenDocument(const std::string& path);

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

private:
    std::string m_title;
};

// Frees the compiler bridge (unloading the compiler library) and the guide
// state, where they exist. The document's end does this; so does a start-up
// that fails before the document exists.
void FreeProcessObjects();
