#pragma once
#include <string>

// The script as the editor holds it, for the parts that read or clear it
// without knowing the editor's window.
class ScriptText {
public:
    virtual ~ScriptText() = default;
    // The whole text, UTF-8, with the editor's CR LF line ends.
    virtual std::string GetText() const = 0;
    // Replaces the whole text by the empty string.
    virtual void ClearText() = 0;
};
