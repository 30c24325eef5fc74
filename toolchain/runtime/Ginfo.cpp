#include "Machine.h"

namespace {

// The lowest number free for a new screen or buffer. The one drawn on now is not kept in `others`,
// so it is tested separately: with 0 current and 1 and 3 in `others`, the result is 2.
int UnusedId(const Machine& m) {
    int id = 0;
    while (id == m.graphics.current || m.graphics.others.count(id) > 0)
        ++id;
    return id;
}

// ginfo(n) as HSP numbers its facts. The mouse is given in the picture's
// pixels, and the window stands at 0, 0; the desktop's size is the host's.
std::int32_t Ginfo(Machine& m, std::int32_t which) {
    const Graphics& g = m.graphics;
    const auto [mx, my] = m.host.MousePosition();
    switch (which) {
    case 0: return mx;
    case 1: return my;
    case 3: return g.current;
    case 6:
    case 10:
    case 12: return g.windowWidth;
    case 7:
    case 11:
    case 13: return g.windowHeight;
    case 16: return m.colour.r;
    case 17: return m.colour.g;
    case 18: return m.colour.b;
    case 20: return m.host.DesktopSize().first;
    case 21: return m.host.DesktopSize().second;
    case 22: return m.penX;
    case 23: return m.penY;
    case 25: return UnusedId(m);
    case 26: return m.canvas.width;
    case 27: return m.canvas.height;
    default: return 0;
    }
}

// Without an argument the number is 0, which is the mouse's x.
Value GinfoFunction(Machine& m, Arguments& a) { return Value::Int(Ginfo(m, a.Int(0, 0))); }

template <std::int32_t Which>
Value GinfoOf(Machine& m, Arguments&) {
    // With the number as a template argument, each instance has the same signature as the other
    // functions and fits in a row.
    return Value::Int(Ginfo(m, Which));
}

Value MouseX(Machine& m, Arguments&) { return Value::Int(m.host.MousePosition().first); }
Value MouseY(Machine& m, Arguments&) { return Value::Int(m.host.MousePosition().second); }
Value MouseW(Machine&, Arguments&) { return Value::Int(0); }
Value Iparam(Machine& m, Arguments&) { return Value::Int(m.objects.iparam); }
Value Wparam(Machine& m, Arguments&) { return Value::Int(m.objects.wparam); }
Value Lparam(Machine& m, Arguments&) { return Value::Int(m.objects.lparam); }

// The program has one window and no Windows handle for it: hwnd is a
// number of its own, nonzero as a handle is and the same all through the
// run, for programs that keep it, compare it or test that it is set.
constexpr std::int32_t kWindowHandle = 0x00010010;
Value Hwnd(Machine&, Arguments&) { return Value::Int(kWindowHandle); }

}  // namespace

const std::vector<FunctionRow>& GinfoFunctions() {
    static const std::vector<FunctionRow> rows = {{"ginfo", GinfoFunction}};
    return rows;
}

const std::vector<FunctionRow>& SystemVariables() {
    static const std::vector<FunctionRow> rows = {
        {"mousex", MouseX},              {"mousey", MouseY},              {"mousew", MouseW},
        {"iparam", Iparam},              {"wparam", Wparam},              {"lparam", Lparam},
        {"hwnd", Hwnd},
        {"ginfo_mx", GinfoOf<0>},        {"ginfo_my", GinfoOf<1>},        {"ginfo_act", GinfoOf<2>},
        {"ginfo_sel", GinfoOf<3>},       {"ginfo_wx1", GinfoOf<4>},       {"ginfo_wy1", GinfoOf<5>},
        {"ginfo_wx2", GinfoOf<6>},       {"ginfo_wy2", GinfoOf<7>},       {"ginfo_vx", GinfoOf<8>},
        {"ginfo_vy", GinfoOf<9>},        {"ginfo_sizex", GinfoOf<10>},    {"ginfo_sizey", GinfoOf<11>},
        {"ginfo_winx", GinfoOf<12>},     {"ginfo_winy", GinfoOf<13>},     {"ginfo_mesx", GinfoOf<14>},
        {"ginfo_mesy", GinfoOf<15>},     {"ginfo_r", GinfoOf<16>},        {"ginfo_g", GinfoOf<17>},
        {"ginfo_b", GinfoOf<18>},        {"ginfo_paluse", GinfoOf<19>},   {"ginfo_dispx", GinfoOf<20>},
        {"ginfo_dispy", GinfoOf<21>},    {"ginfo_cx", GinfoOf<22>},       {"ginfo_cy", GinfoOf<23>},
        {"ginfo_intid", GinfoOf<24>},    {"ginfo_newid", GinfoOf<25>},    {"ginfo_sx", GinfoOf<26>},
        {"ginfo_sy", GinfoOf<27>},
    };
    return rows;
}
