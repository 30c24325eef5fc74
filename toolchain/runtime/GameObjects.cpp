/*
 * Turns window events into script jumps and into the values a script reads afterwards. Answer
 * records an event's data and returns the label to go to, or nothing; typed text goes through
 * StoreTyped into the variable tied to the field and never jumps.
 */
#include "GameObjects.h"

#include <cstdlib>

#include "Machine.h"

std::optional<Interrupt> Answer(Machine& m, const WindowEvent& event) {
    GameObjects& o = m.objects;
    auto when = [](const Handler& h) -> std::optional<Interrupt> {
        if (!h.enabled || h.label < 0)
            return std::nullopt;
        return Interrupt{h.label, h.bySubroutine};
    };
    switch (event.kind) {
    case WindowEvent::Kind::Button: {
        // The event's id is an index into `placed`, so it is checked before use; a button without
        // a label is ignored.
        if (event.id < 0 || static_cast<std::size_t>(event.id) >= o.placed.size() || o.placed[static_cast<std::size_t>(event.id)].label < 0)
            return std::nullopt;
        const GameObject& button = o.placed[static_cast<std::size_t>(event.id)];
        m.stat = button.id;
        return Interrupt{button.label, button.bySubroutine};
    }
    case WindowEvent::Kind::Key: {
        // The system variables change only when the handler will run, so an ignored key leaves the
        // earlier values.
        const auto jump = when(o.onKey);
        if (jump) {
            o.iparam = event.key;
            o.wparam = event.key;
            o.lparam = 0;
        }
        return jump;
    }
    case WindowEvent::Kind::Click: {
        const auto jump = when(o.onClick);
        if (jump) {
            o.iparam = event.key;
            o.wparam = event.key == 0 ? 1 : event.key == 1 ? 2 : 16;
            // y goes in the upper 16 bits and x in the lower: x 10, y 20 gives 20 * 65536 + 10 =
            // 1310730.
            o.lparam = (event.y & 0xFFFF) << 16 | (event.x & 0xFFFF);
        }
        return jump;
    }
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

void RemoveAllObjects(Machine& m) {
    m.objects.placed.clear();
    m.host.RemoveObjects();
}

void StoreTyped(Variable& variable, const std::string& cp932) {
    switch (variable.Type()) {
    // strtol reads the leading digits and stops: "12ab" stores 12, "abc" stores 0.
    case ValueType::Int: variable.Store(0, Value::Int(static_cast<std::int32_t>(std::strtol(cp932.c_str(), nullptr, 10)))); break;
    case ValueType::Double: variable.Store(0, Value::Double(std::strtod(cp932.c_str(), nullptr))); break;
    case ValueType::Str: variable.Store(0, Value::Str(cp932)); break;
    }
}
