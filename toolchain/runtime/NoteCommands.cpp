/*
 * Carries out the script's note commands on the string element held in m.note. The selection is a
 * pointer and an offset that can go out of date, so it is tested again at each use. Commands that
 * change the buffer build the new text with the functions of Note.h and store it through
 * SetNoteText, which faults without a usable selection. NoteText itself answers an empty string in
 * that case, so commands that must not go on call Selected first.
 */
#include "Cp932Text.h"
#include "FileAccess.h"
#include "Machine.h"
#include "RuntimeError.h"
#include "TextSearch.h"

namespace {

[[noreturn]] void Fail(Fault fault, const std::string& detail = {}) { throw RuntimeError{fault, 0, detail}; }

// After notesel the script may give the variable another type or fewer elements, so both are
// checked along with the pointer.
bool Usable(const NoteSelection& note) {
    return note.variable && note.variable->Type() == ValueType::Str && note.offset < note.variable->Count();
}

// The chosen buffer, still a string where notesel found it.
const NoteSelection& Selected(const Machine& m) {
    if (!Usable(m.note))
        Fail(Fault::NoNoteSelected);
    return m.note;
}

void SetNoteText(Machine& m, const std::string& text) {
    const NoteSelection& note = Selected(m);
    note.variable->Store(note.offset, Value::Str(text));
}

// A variable of another type becomes a string variable.
void Notesel(Machine& m, Arguments& a) {
    Variable& variable = a.WholeVariable(0);
    std::size_t offset = a.ElementOffset(0);
    if (variable.Type() != ValueType::Str) {
        // The variable now has a single element, so the offset worked out before no longer
        // applies.
        variable.Dimension(ValueType::Str, {1});
        offset = 0;
    }
    // One earlier selection is remembered. After notesel on a, b and c, the first noteunsel
    // returns to b and the second leaves nothing selected.
    m.previousNote = m.note;
    m.note = {&variable, offset};
}

void Noteunsel(Machine& m, Arguments&) {
    m.note = m.previousNote;
    m.previousNote = {};
}

// noteadd "text", line (-1: at the end), mode (0 insert, 1 overwrite)
void Noteadd(Machine& m, Arguments& a) {
    // The arguments first: working them out may change the buffer.
    const std::string line = a.Text(0);
    const std::int32_t at = a.Int(1, -1);
    const bool overwrite = a.Int(2, 0) == 1;
    SetNoteText(m, NoteAdd(NoteText(m), line, at, overwrite));
}

void Noteget(Machine& m, Arguments& a) {
    const std::int32_t line = a.Int(1, 0);
    // Without this check a missing selection would read as an empty line.
    Selected(m);
    a.Store(0, Value::Str(NoteLine(NoteText(m), line)));
}

void Notedel(Machine& m, Arguments& a) {
    const std::int32_t line = a.Int(0, 0);
    SetNoteText(m, NoteDelete(NoteText(m), line));
}

// noteload "file", most bytes: the buffer becomes the file's text.
void Noteload(Machine& m, Arguments& a) {
    const std::string name = a.Text(0);
    const std::int32_t most = a.Int(1, -1);
    // Checked before the file is read, so that a missing selection faults first.
    Selected(m);
    std::string bytes = ReadScriptFile(name);
    if (most >= 0 && bytes.size() > static_cast<std::size_t>(most))
        bytes.resize(static_cast<std::size_t>(most));
    // The text stops at the first zero byte, but strsize counts all the bytes kept. For "ab", a
    // zero byte and "cd" with a most of 4, the buffer becomes "ab" and strsize 4.
    SetNoteText(m, bytes.substr(0, bytes.find('\0')));
    m.strsize = static_cast<std::int32_t>(bytes.size());
}

void Notesave(Machine& m, Arguments& a) {
    const std::string name = a.Text(0);
    // Faults before the file is written; otherwise an empty text would be saved.
    Selected(m);
    WriteScriptFile(name, NoteText(m), -1);
}

// notefind("text", mode): the first line that is the text (mode 0), starts
// with it (1) or holds it (2); -1 when none does.
Value Notefind(Machine& m, Arguments& a) {
    const std::string wanted = a.Text(0);
    const std::int32_t mode = a.Int(1, 0);
    if (mode < 0 || mode > 2)
        Fail(Fault::BadParameter);
    Selected(m);
    const std::string text = NoteText(m);
    const std::int32_t lines = NoteLineCount(text);
    // NoteLine walks from the start of the text for each i, so the time grows with the square of
    // the line count.
    for (std::int32_t i = 0; i < lines; ++i) {
        const std::string line = NoteLine(text, i);
        // An empty wanted text matches the first line in modes 1 and 2, but in mode 0 it needs an
        // empty line.
        const bool found = mode == 0   ? line == wanted
                           : mode == 1 ? line.compare(0, wanted.size(), wanted) == 0
                                       : wanted.empty() || FindText(line, wanted) != std::string::npos;
        if (found)
            return Value::Int(i);
    }
    return Value::Int(-1);
}

// noteinfo(0) is notemax, noteinfo(1) notesize.
Value Noteinfo(Machine& m, Arguments& a) {
    // With nothing selected the text is empty, so both answers are 0 and no fault is raised.
    const std::string text = NoteText(m);
    switch (a.Int(0, 0)) {
    case 0: return Value::Int(NoteLineCount(text));
    case 1: return Value::Int(static_cast<std::int32_t>(text.size()));
    default: Fail(Fault::BadParameter);
    }
}

}  // namespace

// The static empty string lets a reference be returned without a selection. A reference into the
// variable holds only until the buffer changes.
const std::string& NoteText(const Machine& m) {
    static const std::string none;
    return Usable(m.note) ? m.note.variable->At(m.note.offset).s : none;
}

const std::vector<CommandRow>& NoteCommands() {
    static const std::vector<CommandRow> rows = {
        {"notesel", Notesel}, {"noteunsel", Noteunsel}, {"noteadd", Noteadd},   {"noteget", Noteget},
        {"notedel", Notedel}, {"noteload", Noteload},   {"notesave", Notesave},
    };
    return rows;
}

const std::vector<FunctionRow>& NoteFunctions() {
    static const std::vector<FunctionRow> rows = {
        {"notefind", Notefind},
        {"noteinfo", Noteinfo},
    };
    return rows;
}
