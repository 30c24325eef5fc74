#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Variable;
struct Machine;

// Something the user did in the window that a script may answer.
struct WindowEvent {
    enum class Kind : std::uint8_t { Button, Key, Click, Text };
    Kind kind = Kind::Key;
    int id = 0;        // Button, Text: the object
    int key = 0;       // Key: the virtual key; Click: 0 left, 1 right, 2 middle
    int x = 0, y = 0;  // Click: where, in the picture's pixels
    std::string text;  // Text: what the field holds now, code page 932
};

enum class ObjectKind : std::uint8_t { Button, Input, Mesbox };

// A GUI object in the game window (button, input, mesbox), numbered from 0
// in the order the script placed them.
struct GameObject {
    int id = 0;
    ObjectKind kind = ObjectKind::Button;
    int x = 0, y = 0, width = 64, height = 24;
    std::string text;  // the caption or the text shown, code page 932
    bool editable = true;
    std::int32_t label = -1;  // button: where a click jumps
    bool bySubroutine = false;
    Variable* variable = nullptr;  // input, mesbox: what the typed text goes into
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
    Handler onKey, onClick;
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
