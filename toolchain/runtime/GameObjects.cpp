/*
 * Turns window events into changes to the machine's state and, where the script has asked for it,
 * into a jump. Keys and clicks try the handler for their Windows message first and the general
 * onKey or onClick only if that gives no jump. Choices and typed text update the object and its
 * variable but never jump. Event ids are positions in `placed`, so they are checked against its
 * size before use.
 */
#include "GameObjects.h"

#include <cstdlib>

#include "Machine.h"

namespace {

// The Windows messages the window's events stand for, for oncmd.
constexpr std::int32_t kKeyDown = 0x100, kLeftButtonDown = 0x201, kRightButtonDown = 0x204, kMiddleButtonDown = 0x207;

std::optional<Interrupt> OnCommand(Machine& m, std::int32_t message, std::int32_t wparam, std::int32_t lparam) {
    GameObjects& o = m.objects;
    const auto found = o.onCommand.find(message);
    // Every condition is checked before anything is stored, so iparam, wparam and lparam keep
    // their old values when there is no jump.
    if (!o.commandsEnabled || found == o.onCommand.end() || !found->second.enabled || found->second.label < 0)
        return std::nullopt;
    o.iparam = message;
    o.wparam = wparam;
    o.lparam = lparam;
    return Interrupt{found->second.label, found->second.bySubroutine};
}

}  // namespace

std::optional<Interrupt> Answer(Machine& m, const WindowEvent& event) {
    GameObjects& o = m.objects;
    auto when = [](const Handler& h) -> std::optional<Interrupt> {
        if (!h.enabled || h.label < 0)
            return std::nullopt;
        return Interrupt{h.label, h.bySubroutine};
    };
    switch (event.kind) {
    case WindowEvent::Kind::Button: {
        if (event.id < 0 || static_cast<std::size_t>(event.id) >= o.placed.size() || o.placed[static_cast<std::size_t>(event.id)].label < 0)
            return std::nullopt;
        const GameObject& button = o.placed[static_cast<std::size_t>(event.id)];
        m.stat = button.id;
        return Interrupt{button.label, button.bySubroutine};
    }
    case WindowEvent::Kind::Key: {
        // Here iparam holds the message number, while through onKey below it holds the key itself.
        if (const auto command = OnCommand(m, kKeyDown, event.key, 0))
            return command;
        const auto jump = when(o.onKey);
        if (jump) {
            o.iparam = event.key;
            o.wparam = event.key;
            o.lparam = 0;
        }
        return jump;
    }
    case WindowEvent::Kind::Click: {
        // Any key other than 0 or 1 counts as the middle button, here and in the message below.
        const std::int32_t buttons = event.key == 0 ? 1 : event.key == 1 ? 2 : 16;
        // y goes in the upper 16 bits and x in the lower: x = 3, y = 2 gives 131075. The mask on x
        // keeps a negative one from spilling into y.
        const std::int32_t where = (event.y & 0xFFFF) << 16 | (event.x & 0xFFFF);
        const std::int32_t message = event.key == 0 ? kLeftButtonDown : event.key == 1 ? kRightButtonDown : kMiddleButtonDown;
        if (const auto command = OnCommand(m, message, buttons, where))
            return command;
        const auto jump = when(o.onClick);
        if (jump) {
            o.iparam = event.key;
            o.wparam = buttons;
            o.lparam = where;
        }
        return jump;
    }
    case WindowEvent::Kind::Choice:
        if (event.id >= 0 && static_cast<std::size_t>(event.id) < o.placed.size()) {
            GameObject& choice = o.placed[static_cast<std::size_t>(event.id)];
            choice.value = event.key;
            if (choice.variable)
                choice.variable->Store(0, Value::Int(event.key));
        }
        return std::nullopt;
    case WindowEvent::Kind::Text:
        if (event.id >= 0 && static_cast<std::size_t>(event.id) < o.placed.size()) {
            GameObject& field = o.placed[static_cast<std::size_t>(event.id)];
            field.text = event.text;
            if (field.variable)
                StoreTyped(*field.variable, event.text);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The list and the window are emptied together, as events find their object by its place in the
// list.
void RemoveAllObjects(Machine& m) {
    m.objects.placed.clear();
    m.host.RemoveObjects();
}

// Numbers are read as far as they go: for an int, "12abc" stores 12, "3.7" stores 3, and text that
// doesn't start with a number stores 0. Only element 0 is written.
void StoreTyped(Variable& variable, const std::string& cp932) {
    switch (variable.Type()) {
    case ValueType::Int: variable.Store(0, Value::Int(static_cast<std::int32_t>(std::strtol(cp932.c_str(), nullptr, 10)))); break;
    case ValueType::Double: variable.Store(0, Value::Double(std::strtod(cp932.c_str(), nullptr))); break;
    case ValueType::Str: variable.Store(0, Value::Str(cp932)); break;
    }
}
