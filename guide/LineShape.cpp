/*
 * Reduces a script line to a key that comes out equal for lines differing only in spacing or in
 * literal values. TrimmedLine narrows the view at both ends; LineShape walks the text once from
 * left to right, cuts it into names, literals and one-character operators, and appends each piece
 * with a separator. The small scanners return the position just past their piece, where the walk
 * resumes. What the walk remembers of earlier pieces serves to tell a sign from a subtraction.
 */
#include "LineShape.h"

#include "Snippets.h"

namespace {

// The separator closes each piece; without it "a b" and "ab" would give the same shape.
constexpr char kLiteral = '\x01';
constexpr char kSeparator = '\x02';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Bytes from 0x80 up are taken as parts of names: code page 932 and UTF-8
// names alike.
bool IsNameStart(char c) {
    // Where plain char is signed, a byte from 0x80 up is negative, so the comparison needs the
    // cast.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '@' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

enum class Piece { None, Name, Literal, Close, Operator };

// Reads the plain number at `at`: digits with one optional fraction, or a
// hexadecimal number written $ff or 0xff.
std::size_t NumberEnd(std::string_view text, std::size_t at) {
    // Returns its start when no hexadecimal digit follows, so "0x" alone ends after the x.
    auto hexDigits = [&](std::size_t from) {
        while (from < text.size() && IsHexDigit(text[from]))
            ++from;
        return from;
    };
    if (text[at] == '$')
        return hexDigits(at + 1);
    if (text[at] == '0' && at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X'))
        return hexDigits(at + 2);
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    // A full stop joins the number only with a digit behind it: "1.5" is one number, while in "1."
    // the number ends before the stop.
    if (at + 1 < text.size() && text[at] == '.' && IsDigit(text[at + 1]))
        for (++at; at < text.size() && IsDigit(text[at]);)
            ++at;
    return at;
}

bool StartsNumber(std::string_view text, std::size_t at) {
    return IsDigit(text[at]) || (text[at] == '$' && at + 1 < text.size() && IsHexDigit(text[at + 1]));
}

// A string literal runs to its closing quote; a backslash takes the next
// character along.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    // An unclosed string runs to the end of the text. A final backslash pushes `at` beyond the
    // size, which is why the size is returned and not `at`.
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '"')
            return at + 1;
    }
    return text.size();
}

// The end of "(digits)" right after a handle array's name, or npos.
std::size_t HandleIndexEnd(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '(')
        return std::string_view::npos;
    std::size_t end = at + 1;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    // At least one digit and an immediate ')' are required, so "()" and "(i)" give npos.
    return end > at + 1 && end < text.size() && text[end] == ')' ? end + 1 : std::string_view::npos;
}

bool IsHandleArray(std::string_view name) { return name == kObjectHandles || name == kGroundHandles; }

}  // namespace

std::string_view TrimmedLine(std::string_view line) {
    std::size_t first = 0, last = line.size();
    while (first < last && IsBlank(line[first]))
        ++first;
    while (last > first && IsBlank(line[last - 1]))
        --last;
    return line.substr(first, last - first);
}

std::string LineShape(std::string_view text) {
    std::string shape;
    shape.reserve(text.size());
    Piece previous = Piece::None;
    // A statement's first name is its command; a sign right after it
    // starts the first argument, as in "mmplay -1".
    bool afterCommand = false, atStatementStart = true;
    auto emit = [&](std::string_view piece, Piece kind) {
        shape.append(piece);
        shape += kSeparator;
        // This must read atStatementStart before the next line overwrites it.
        afterCommand = atStatementStart && kind == Piece::Name;
        atStatementStart = kind == Piece::Operator && (piece == ":" || piece == "{" || piece == "}");
        previous = kind;
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (IsBlank(c)) {
            ++at;
            continue;
        }
        if (IsNameStart(c)) {
            std::size_t end = at;
            while (end < text.size() && IsNamePart(text[end]))
                ++end;
            // With its index inside the name, a handle keeps its number in the shape; after other
            // names "(3)" is cut into pieces and the 3 becomes the literal mark.
            if (IsHandleArray(text.substr(at, end - at)))
                if (const std::size_t index = HandleIndexEnd(text, end); index != std::string_view::npos)
                    end = index;
            emit(text.substr(at, end - at), Piece::Name);
            at = end;
            continue;
        }
        const bool operand = previous == Piece::Name || previous == Piece::Literal || previous == Piece::Close;
        // In "x=-1" the minus follows an operator and joins the number, giving the shape of "x=1".
        // In "x=y-1" it follows a name that is no command, so it stays an operator.
        const bool sign = (c == '-' || c == '+') && at + 1 < text.size() && StartsNumber(text, at + 1) && (!operand || afterCommand);
        if (sign || StartsNumber(text, at)) {
            at = NumberEnd(text, sign ? at + 1 : at);
            emit(std::string_view(&kLiteral, 1), Piece::Literal);
            continue;
        }
        if (c == '"') {
            at = StringEnd(text, at);
            emit(std::string_view(&kLiteral, 1), Piece::Literal);
            continue;
        }
        // A closing bracket ends an operand, so the minus in "(a)-1" is a subtraction.
        emit(text.substr(at, 1), c == ')' || c == ']' ? Piece::Close : Piece::Operator);
        ++at;
    }
    return shape;
}
