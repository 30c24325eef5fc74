#pragma once
#include <functional>
#include <string>

#include <wx/stc/stc.h>

// The script editor's text control. Pasting reads the clipboard with a time
// limit: a program that holds the clipboard and never answers costs the
// user two seconds and a message, not a frozen window.
//
// The text is coloured by the compiler's own lexer as the control asks for
// it, from the last line it coloured on: a keystroke colours its line and
// what the change reaches, never the whole text. The same tables give the
// tips of commands and Ctrl+Space's completions.
class ScriptTextControl : public wxStyledTextCtrl {
public:
    ScriptTextControl(wxWindow* parent, wxWindowID id, long style);

    void Paste() override;

    // Colours the text from where the colouring stopped up to the end of
    // the line that holds `end`.
    void ColourUpTo(int end);

    // The name under (or just before) the caret, empty where there is none.
    std::string WordAtCaret();

    // F1 on a name: `wanted` tells whether the name has a help page of its
    // own, and took it; otherwise F1 goes on to the help's contents.
    void SetHelpHandler(std::function<bool(const std::string& name)> wanted) { m_help = std::move(wanted); }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyHook(wxKeyEvent& event);
    // A space after a command's name, or a bracket after a function's,
    // shows how it is written.
    void OnCharAdded(wxStyledTextEvent& event);
    void OfferCompletions();
    // The name that ends at `end`, and where it starts.
    std::string WordEndingAt(int end, int* start);
    int ColourRestart(int position);

    std::function<bool(const std::string&)> m_help;
};
