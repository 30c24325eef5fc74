#include "ScriptTextControl.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "Clipboard.h"
#include "MessageBox.h"
#include "ScriptColouring.h"
#include "ScriptHints.h"

namespace {

// The document's line ends are CR LF, whatever the clipboard's text uses.
wxString WithDocumentLineEnds(const std::string& utf8) {
    wxString text = wxString::FromUTF8(utf8);
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    text.Replace("\n", "\r\n");
    return text;
}

// The keys that zoom, with Ctrl held: the main keyboard's plus sits on '='
// or, on a Japanese keyboard, on ';', both with Shift.
struct ZoomKey {
    int key;
    bool shift;
    int command;
};
constexpr ZoomKey kZoomKeys[] = {
    {'+', false, wxSTC_CMD_ZOOMIN},  {'+', true, wxSTC_CMD_ZOOMIN},     {'=', true, wxSTC_CMD_ZOOMIN},
    {';', true, wxSTC_CMD_ZOOMIN},   {WXK_NUMPAD_ADD, false, wxSTC_CMD_ZOOMIN},
    {'-', false, wxSTC_CMD_ZOOMOUT}, {WXK_NUMPAD_SUBTRACT, false, wxSTC_CMD_ZOOMOUT},
};

bool IsNameByte(int c) { return c >= 0x80 || std::isalnum(c) || c == '_' || c == '@'; }

}  // namespace

ScriptTextControl::ScriptTextControl(wxWindow* parent, wxWindowID id, long style)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style) {
    SetLexer(wxSTC_LEX_CONTAINER);
    Bind(wxEVT_KEY_DOWN, &ScriptTextControl::OnKeyDown, this);
    // F1 is the frame's key for the help's contents too, and a frame's keys
    // come before a window's key-down: the editor hears F1 on a command
    // first, as the key's hook.
    Bind(wxEVT_CHAR_HOOK, &ScriptTextControl::OnKeyHook, this);
    Bind(wxEVT_STC_STYLENEEDED, [this](wxStyledTextEvent& event) { ColourUpTo(event.GetPosition()); });
    Bind(wxEVT_STC_CHARADDED, &ScriptTextControl::OnCharAdded, this);
    // A tip belongs to the typing it helps: it must not stand over a box, a
    // file chooser or another window once the editor has lost the keys.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        if (CallTipActive())
            CallTipCancel();
        event.Skip();
    });
    AutoCompSetIgnoreCase(true);
    AutoCompSetAutoHide(true);
}

void ScriptTextControl::OnCharAdded(wxStyledTextEvent& event) {
    event.Skip();
    const int c = event.GetKey();
    if (c != ' ' && c != '(')
        return;
    int start = 0;
    const std::string tip = CallTipOf(WordEndingAt(GetCurrentPos() - 1, &start));
    if (!tip.empty())
        CallTipShow(start, wxString::FromUTF8(tip));
}

void ScriptTextControl::OfferCompletions() {
    int start = 0;
    const std::string typed = WordEndingAt(GetCurrentPos(), &start);
    const std::vector<std::string> words = CompletionsOf(typed, GetText().utf8_string());
    if (words.empty())
        return;
    std::string list;
    for (const std::string& word : words)
        list += (list.empty() ? "" : " ") + word;
    AutoCompShow(static_cast<int>(typed.size()), wxString::FromUTF8(list));
}

void ScriptTextControl::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // The control's own paste keys would read the clipboard without a limit.
    if ((key == 'V' && modifiers == wxMOD_CONTROL) || (key == WXK_INSERT && modifiers == wxMOD_SHIFT)) {
        Paste();
        return;
    }
    if (modifiers == wxMOD_CONTROL || modifiers == (wxMOD_CONTROL | wxMOD_SHIFT)) {
        for (const ZoomKey& zoom : kZoomKeys)
            if (zoom.key == key && zoom.shift == ((modifiers & wxMOD_SHIFT) != 0)) {
                CmdKeyExecute(zoom.command);
                return;
            }
    }
    if (key == WXK_SPACE && modifiers == wxMOD_CONTROL) {
        OfferCompletions();
        return;
    }
    event.Skip();
}

void ScriptTextControl::OnKeyHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE && m_help) {
        const std::string word = WordAtCaret();
        if (!word.empty() && m_help(word))
            return;
    }
    event.Skip();
}

std::string ScriptTextControl::WordAtCaret() {
    const int caret = GetCurrentPos();
    const int lineEnd = GetLineEndPosition(LineFromPosition(caret));
    int end = caret;
    while (end < lineEnd && IsNameByte(GetCharAt(end)))
        ++end;
    int start = 0;
    return WordEndingAt(end, &start);
}

std::string ScriptTextControl::WordEndingAt(int end, int* start) {
    const int lineStart = PositionFromLine(LineFromPosition(end));
    *start = end;
    while (*start > lineStart && IsNameByte(GetCharAt(*start - 1)))
        --*start;
    if (*start == end)
        return {};
    const wxCharBuffer raw = GetTextRangeRaw(*start, end);
    return std::string(raw.data(), static_cast<std::size_t>(end - *start));
}

// A line inside a block comment or a long string cannot be read alone: the
// colouring restarts at the line where it opened.
int ScriptTextControl::ColourRestart(int position) {
    int line = LineFromPosition(position);
    while (line > 0 && ContinuesOnNextLine(static_cast<ScriptStyle>(GetStyleAt(PositionFromLine(line) - 1))))
        --line;
    return PositionFromLine(line);
}

void ScriptTextControl::ColourUpTo(int end) {
    const int start = ColourRestart(GetEndStyled());
    const int lastLine = LineFromPosition(end);
    const int stop = lastLine + 1 < GetLineCount() ? PositionFromLine(lastLine + 1) : GetLength();
    if (stop <= start)
        return;
    const wxCharBuffer raw = GetTextRangeRaw(start, stop);
    const std::vector<ScriptStyle> styles =
        StyleUtf8Script(std::string_view(raw.data(), static_cast<std::size_t>(stop - start)));
    // One call for the whole range: a call a run of one style costs more
    // than the lexing on a long text.
    static_assert(sizeof(ScriptStyle) == 1, "a style is the byte the control stores");
    std::vector<char> bytes(styles.size());
    std::memcpy(bytes.data(), styles.data(), styles.size());
    StartStyling(start);
    SetStyleBytes(static_cast<int>(bytes.size()), bytes.data());
}

void ScriptTextControl::Paste() {
    const std::optional<std::string> text = ReadClipboardText();
    if (!text) {
        ShowMessageBox(kClipboardBusyText, MessageBoxIcon::None);
        return;
    }
    if (text->empty()) return;
    ReplaceSelection(WithDocumentLineEnds(*text));
    EnsureCaretVisible();
}
