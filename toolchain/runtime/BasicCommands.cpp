#include <algorithm>
#include <chrono>
#include <cstdint>

#include "Cp932Text.h"
#include "Drawing.h"
#include "Machine.h"
#include "RuntimeError.h"
#include "SoundFile.h"
#include "Surfaces.h"
#include "TextPainter.h"

namespace {

constexpr Rgb kWhite{255, 255, 255};

[[noreturn]] void Fail(Fault fault) { throw RuntimeError{fault, 0, {}}; }

std::uint8_t Channel(std::int32_t v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Reads up to four array sizes starting at argument `from`. With none given the array gets one
// element, so "sdim s, 64" yields {1}. Zero passes here; a negative size is a fault.
std::vector<std::int32_t> Sizes(Arguments& a, std::size_t from) {
    std::vector<std::int32_t> sizes;
    for (std::size_t i = from; i < a.Count() && i < from + 4; ++i)
        sizes.push_back(a.Int(i, 1));
    if (sizes.empty())
        sizes.push_back(1);
    for (std::int32_t s : sizes)
        if (s < 0)
            Fail(Fault::BadParameter);
    return sizes;
}

// `firstSize` is the position of the first array size: 1 for dim and ddim, 2 for sdim, whose
// argument 1 is the buffer size.
void Dimension(Arguments& a, ValueType type, std::size_t firstSize, std::size_t stringSize = Variable::kDefaultStringSize) {
    if (!a.WholeVariable(0).Dimension(type, Sizes(a, firstSize), stringSize))
        Fail(Fault::BadParameter);
}

void Dim(Machine&, Arguments& a) { Dimension(a, ValueType::Int, 1); }
void Ddim(Machine&, Arguments& a) { Dimension(a, ValueType::Double, 1); }
// The length given first is the size of each string's buffer, as peek,
// poke and bsave see it; the texts themselves grow as they need.
void Sdim(Machine&, Arguments& a) {
    const std::int32_t size = a.Int(1, static_cast<std::int32_t>(Variable::kDefaultStringSize));
    if (size < 0)
        Fail(Fault::BadParameter);
    Dimension(a, ValueType::Str, 2, static_cast<std::size_t>(size));
}

// dimtype v, type, sizes…: a fresh array of the type vartype names (2
// str, 3 double, 4 int); a label's or a module's type is not kept here.
void Dimtype(Machine&, Arguments& a) {
    switch (a.Int(1, 4)) {
    case 2: Dimension(a, ValueType::Str, 2); return;
    case 3: Dimension(a, ValueType::Double, 2); return;
    case 4: Dimension(a, ValueType::Int, 2); return;
    default: Fail(Fault::BadParameter);
    }
}

// screen id, w, h: screen 0 is the window; another id is a screen in memory.
void Screen(Machine& m, Arguments& a) {
    const std::int32_t id = a.Int(0, 0), w = a.Int(1, 640), h = a.Int(2, 480);
    if (id < 0 || w < 1 || h < 1 || w > 8192 || h > 8192)
        Fail(Fault::BadParameter);
    CreateSurface(m, id, w, h);
    // One zeroed depth entry per pixel, so its length must follow the new surface's size.
    m.depth.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    RemoveAllObjects(m);
    if (id == 0) {
        m.graphics.windowWidth = w;
        m.graphics.windowHeight = h;
        m.host.SetSize(w, h);
    }
}

void Title(Machine& m, Arguments& a) {
    m.title = a.Text(0);
    m.host.SetTitle(m.title);
}

// Only "\r\n" breaks a line. Each line moves penY down by what DrawTextLine returns while penX
// stays, so a text ending in "\r\n" draws one more, empty line.
void Mes(Machine& m, Arguments& a) {
    const std::string text = a.Text(0);
    if (m.keepPrinted)
        m.printed.push_back(text);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        // On the last line `end` is npos, and the huge count that results makes substr take the
        // rest.
        m.penY = Saturated(m.penY + static_cast<long long>(DrawTextLine(m.canvas, m.penX, m.penY, text.substr(start, end - start), m.colour, m.graphics.font)));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
}

// A coordinate left out keeps the pen where it is on that axis.
void Pos(Machine& m, Arguments& a) {
    m.penX = a.Int(0, m.penX);
    m.penY = a.Int(1, m.penY);
}

void Color(Machine& m, Arguments& a) { m.colour = {Channel(a.Int(0)), Channel(a.Int(1)), Channel(a.Int(2))}; }

// Both corners are painted and may come in either order: boxf 10, 5, 12, 5 fills three pixels. The
// loops are cut to the canvas first, so huge coordinates cost no extra steps.
void Boxf(Machine& m, Arguments& a) {
    const int x1 = a.Int(0, 0), y1 = a.Int(1, 0), x2 = a.Int(2, m.canvas.width), y2 = a.Int(3, m.canvas.height);
    for (int y = std::max(0, std::min(y1, y2)); y <= std::min(m.canvas.height - 1, std::max(y1, y2)); ++y)
        for (int x = std::max(0, std::min(x1, x2)); x <= std::min(m.canvas.width - 1, std::max(x1, x2)); ++x)
            m.canvas.Put(x, y, m.colour);
}

// The pen returns to the top left corner, but the drawing colour is kept.
void Cls(Machine& m, Arguments&) {
    m.canvas.Fill(kWhite);
    m.penX = m.penY = 0;
    RemoveAllObjects(m);
}

void Dialog(Machine& m, Arguments& a) {
    DialogShown shown{a.Text(0), a.Int(1), 1};
    shown.answer = m.host.Dialog(shown.text, shown.type, a.Text(2));
    m.stat = shown.answer;
    m.dialogs.push_back(std::move(shown));
}

// A script that draws without a scene shows its picture whenever it waits.
// A negative time waits for nothing; wait's hundredths of a second are
// worked out wide, so its largest count waits as long as await's.
void WaitFor(Machine& m, std::int64_t milliseconds) {
    if (!m.scene.initialised)
        m.EndFrame();
    m.host.Await(static_cast<std::int32_t>(std::clamp<std::int64_t>(milliseconds, 0, INT32_MAX)));
}

void Await(Machine& m, Arguments& a) { WaitFor(m, a.Int(0, 0)); }
// Widened before the multiplication: 300000000 * 10 does not fit an int, and WaitFor then cuts it
// to INT32_MAX.
void Wait(Machine& m, Arguments& a) { WaitFor(m, std::int64_t{a.Int(0, 100)} * 10); }

// A given number makes the following rnd results repeatable; without one the seed is the low 32
// bits of the clock.
void Randomize(Machine& m, Arguments& a) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    m.seed = static_cast<std::uint32_t>(a.Int(0, static_cast<std::int32_t>(now)));
}

// A sound file that is there but cannot be read is the script's fault; a
// missing one, like every missing data file, plays nothing.
void Mmload(Machine& m, Arguments& a) {
    SoundSlot slot{a.Text(0), a.Int(2, 0), nullptr};
    const SoundFile file = ReadSoundFile(LocalPath(slot.file));
    // A name that does not convert from code page 932 is reported with its bytes as they are.
    const std::string name = Cp932ToUtf8(slot.file).value_or(slot.file);
    if (file.status == FileRead::TooLarge)
        throw RuntimeError{Fault::OutOfMemory, 0, name};
    if (file.status == FileRead::NotRegular || file.status == FileRead::Unreadable)
        throw RuntimeError{Fault::FileUnreadable, 0, name};
    slot.sound = file.sound;
    // Stored only after the status checks, so a load that throws leaves the slot's earlier sound
    // in place.
    m.soundSlots[a.Int(1, 0)] = std::move(slot);
}

void Mmplay(Machine& m, Arguments& a) {
    const auto slot = m.soundSlots.find(a.Int(0, 0));
    if (slot == m.soundSlots.end())
        return;
    const SoundSlot& s = slot->second;
    // Noted in the scene even when the slot has no sound data; the last field tells the two cases
    // apart.
    m.scene.sounds.push_back({m.scene.frame, slot->first, s.file, s.sound != nullptr});
    if (!s.sound)
        return;
    m.host.PlaySound(s.sound, s.mode == 1 ? Repeat::Loop : Repeat::Once);
    // Mode 2 holds the script for the length of the sound: 44100 frames at 22050 per second wait
    // 2000 ms.
    if (s.mode == 2)
        m.host.Await(static_cast<std::int32_t>(s.sound->Frames() * 1000 / s.sound->sampleRate));
}

void Mmstop(Machine& m, Arguments&) { m.host.StopSounds(); }

void Getkey(Machine& m, Arguments& a) { a.Store(0, Value::Int(m.host.KeyDown(a.Int(1, 1)) ? 1 : 0)); }

// Does nothing and reads no arguments; the table entry alone lets scripts use the name.
void Redraw(Machine&, Arguments&) {}

}  // namespace

const std::vector<CommandRow>& BasicCommands() {
    static const std::vector<CommandRow> rows = {
        {"dim", Dim},       {"ddim", Ddim},     {"sdim", Sdim},     {"screen", Screen}, {"bgscr", Screen}, {"dimtype", Dimtype}, {"title", Title},
        {"mes", Mes},       {"print", Mes},     {"pos", Pos},       {"color", Color},   {"boxf", Boxf},
        {"cls", Cls},       {"dialog", Dialog}, {"await", Await},   {"wait", Wait},     {"randomize", Randomize},
        {"mmload", Mmload}, {"mmplay", Mmplay}, {"mmstop", Mmstop}, {"getkey", Getkey}, {"redraw", Redraw},
    };
    return rows;
}
