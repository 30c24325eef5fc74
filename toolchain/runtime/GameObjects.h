#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Variable;
struct Machine;

// Something the user did in the window that a script may answer.
struct WindowEvent {
    enum class Kind : std::uint8_t { Button, Key, Click, Text, Choice };
    Kind kind = Kind::Key;
    int id = 0;        // Button, Text: the object
    int key = 0;       // Key: the virtual key; Click: 0 left, 1 right, 2 middle; Choice: the value chosen
    int x = 0, y = 0;  // Click: where, in the picture's pixels
    std::string text;  // Text: what the field holds now, code page 932
};

// Choice: a check box ticked (1) or not (0), or the item picked from a
// combo box or a list (from 0, -1 for none).
enum class ObjectKind : std::uint8_t { Button, Input, Mesbox, Check, Combo, List };

// A GUI object in the game window (button, input, mesbox), numbered from 0
// in the order the script placed them.
struct GameObject {
    int id = 0;
    ObjectKind kind = ObjectKind::Button;
    int x = 0, y = 0, width = 64, height = 24;
    std::string text;  // the caption, the text shown or the items one a line, code page 932
    bool editable = true;
    bool enabled = true;             // objgray
    std::int32_t value = 0;          // check, combo, list: what is ticked or picked
    std::int32_t textColour = 0;     // objcolor, as $RRGGBB
    std::int32_t pictureBuffer = -1; // objimage: the buffer a button's pictures come from
    std::int32_t label = -1;  // button: where a click jumps
    bool bySubroutine = false;
    Variable* variable = nullptr;  // input, mesbox: what the typed text goes into; check, combo, list: the value
};

// Where an interrupt (onkey, onclick) jumps, when it is on.
struct Handler {
    std::int32_t label = -1;
    bool bySubroutine = false;
    bool enabled = false;
};

// The window's objects and interrupts, and the system variables they set.
struct GameObjects {
    std::vector<GameObject> placed;
    int sizeX = 64, sizeY = 24, spaceY = 0;  // objsize
    int fontMode = 0;                        // objmode: which font objects show their text in
    bool tabMoves = true;                    // objmode: Tab moves between objects
    std::int32_t textColour = 0;             // objcolor, for the objects placed after it
    std::int32_t pictureBuffer = -1;         // objimage, for the buttons placed after it
    Handler onKey, onClick;
    // oncmd, by the Windows message number; the window delivers key presses
    // (0x100) and presses of the mouse buttons (0x201, 0x204, 0x207).
    std::map<std::int32_t, Handler> onCommand;
    bool commandsEnabled = true;
    std::int32_t iparam = 0, wparam = 0, lparam = 0;
    std::int32_t stickHeld = 0;  // what stick saw held the last time
};

// Where the script goes when the event comes, having set what the event
// sets (iparam, wparam, lparam, an input's variable); nothing when no jump.
struct Interrupt {
    std::int32_t label = -1;
    bool bySubroutine = false;
};
std::optional<Interrupt> Answer(Machine& m, const WindowEvent& event);

// Removes every object, from the window too (cls, screen, clrobj).
void RemoveAllObjects(Machine& m);

// The typed text as the variable's type takes it.
void StoreTyped(Variable& variable, const std::string& cp932);
