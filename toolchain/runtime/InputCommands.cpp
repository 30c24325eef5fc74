#include "Machine.h"

namespace {

struct StickRow {
    int virtualKey;
    std::int32_t bit;
};

// stick's bits, as HSP numbers them.
constexpr StickRow kStick[] = {
    {0x25, 1},   {0x26, 2},   {0x27, 4},  {0x28, 8},   {0x20, 16},  {0x0D, 32},
    {0x11, 64},  {0x1B, 128}, {0x01, 256}, {0x02, 512}, {0x09, 1024},
};

// stick var, held: the keys pressed since the last stick, and those of
// `held` for as long as they are down.
void Stick(Machine& m, Arguments& a) {
    std::int32_t down = 0;
    for (const StickRow& row : kStick)
        if (m.host.KeyDown(row.virtualKey))
            down |= row.bit;
    const std::int32_t fresh = down & ~m.objects.stickHeld;
    m.objects.stickHeld = down;
    a.Store(0, Value::Int(fresh | (down & a.Int(1, 0))));
}

// mouse x, y: puts the mouse there, in the picture's pixels.
void Mouse(Machine& m, Arguments& a) {
    const auto [x, y] = m.host.MousePosition();
    const int toX = a.Int(0, x), toY = a.Int(1, y);
    m.host.MoveMouse(toX, toY);
}

// onkey [goto|gosub] *label, or onkey 0 / 1 to turn it off and on again.
void SetHandler(Handler& h, Arguments& a) {
    if (const auto label = a.Label(0)) {
        h = {*label, a.BySubroutine(), true};
        return;
    }
    h.enabled = a.Int(0, 1) != 0;
}

void Onkey(Machine& m, Arguments& a) { SetHandler(m.objects.onKey, a); }
void Onclick(Machine& m, Arguments& a) { SetHandler(m.objects.onClick, a); }

// oncmd [goto|gosub] *label, message: that Windows message jumps there, with
// iparam the message and wparam, lparam its own; oncmd 0 / 1 turns every
// oncmd off and on again.
void Oncmd(Machine& m, Arguments& a) {
    if (const auto label = a.Label(0)) {
        m.objects.onCommand[a.Int(1, 0)] = {*label, a.BySubroutine(), true};
        return;
    }
    m.objects.commandsEnabled = a.Int(0, 1) != 0;
}

}  // namespace

const std::vector<CommandRow>& InputCommands() {
    static const std::vector<CommandRow> rows = {
        {"stick", Stick}, {"mouse", Mouse}, {"onkey", Onkey}, {"onclick", Onclick}, {"oncmd", Oncmd},
    };
    return rows;
}
