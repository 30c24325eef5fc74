#include "HspNames.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <string_view>

#include "ControlWords.h"
#include "Names.h"

namespace {

struct Row {
    std::string_view name;
    NameKind kind;
    bool carriedOut;  // whether this run-time program does it
};

constexpr NameKind Cm = NameKind::Command, Fn = NameKind::Function,
                   Sv = NameKind::SystemVariable, Sy = NameKind::SystemValue;
constexpr bool Yes = true, No = false;

constexpr Row kHsp3[] = {
    // program control
    {"wait", Cm, Yes}, {"await", Cm, Yes}, {"run", Cm, No}, {"exec", Cm, Yes}, {"exgoto", Cm, No}, {"onerror", Cm, No}, {"onkey", Cm, Yes}, {"onclick", Cm, Yes}, {"oncmd", Cm, Yes},
    {"dialog", Cm, Yes}, {"mref", Cm, No}, {"newmod", Cm, Yes}, {"delmod", Cm, Yes}, {"assert", Cm, No},
    {"logmes", Cm, Yes}, {"randomize", Cm, Yes}, {"setease", Cm, No},
    // screen and drawing
    {"mes", Cm, Yes}, {"print", Cm, Yes}, {"pos", Cm, Yes}, {"cls", Cm, Yes}, {"color", Cm, Yes}, {"font", Cm, Yes},
    {"sysfont", Cm, Yes}, {"screen", Cm, Yes}, {"bgscr", Cm, Yes}, {"buffer", Cm, Yes}, {"gsel", Cm, Yes},
    {"gmode", Cm, Yes}, {"gcopy", Cm, Yes}, {"gzoom", Cm, Yes}, {"grotate", Cm, Yes}, {"gsquare", Cm, Yes},
    {"grect", Cm, No}, {"gradf", Cm, Yes}, {"gfilter", Cm, No}, {"pset", Cm, Yes}, {"pget", Cm, Yes},
    {"line", Cm, Yes}, {"boxf", Cm, Yes}, {"circle", Cm, Yes}, {"picload", Cm, Yes}, {"bmpsave", Cm, Yes},
    {"redraw", Cm, Yes}, {"width", Cm, Yes}, {"title", Cm, Yes}, {"palette", Cm, No}, {"palcolor", Cm, No},
    {"hsvcolor", Cm, Yes}, {"rgbcolor", Cm, No}, {"syscolor", Cm, Yes}, {"chgdisp", Cm, Yes}, {"celload", Cm, Yes},
    {"celdiv", Cm, Yes}, {"celput", Cm, Yes}, {"celbitmap", Cm, No}, {"mouse", Cm, Yes}, {"getkey", Cm, Yes},
    {"stick", Cm, Yes}, {"axobj", Cm, No}, {"winobj", Cm, No},
    // objects
    {"button", Cm, Yes}, {"input", Cm, Yes}, {"mesbox", Cm, Yes}, {"chkbox", Cm, Yes}, {"combox", Cm, Yes},
    {"listbox", Cm, Yes}, {"objsize", Cm, Yes}, {"objprm", Cm, Yes}, {"objsel", Cm, No}, {"objmode", Cm, Yes},
    {"objskip", Cm, No}, {"objenable", Cm, Yes}, {"objimage", Cm, Yes}, {"objcolor", Cm, Yes}, {"objgray", Cm, Yes},
    {"clrobj", Cm, Yes},
    {"sendmsg", Cm, Yes},
    // memory and variables
    {"dim", Cm, Yes}, {"sdim", Cm, Yes}, {"ddim", Cm, Yes}, {"ldim", Cm, No}, {"dimtype", Cm, Yes}, {"alloc", Cm, No},
    {"memcpy", Cm, No}, {"memset", Cm, No}, {"memexpand", Cm, No}, {"poke", Cm, Yes}, {"wpoke", Cm, Yes},
    {"lpoke", Cm, Yes}, {"dup", Cm, No}, {"dupptr", Cm, Yes}, {"newlab", Cm, No}, {"getstr", Cm, Yes},
    {"strrep", Cm, Yes}, {"split", Cm, Yes},
    // notes and files
    {"noteadd", Cm, Yes}, {"notesel", Cm, Yes}, {"notedel", Cm, Yes}, {"noteget", Cm, Yes}, {"noteload", Cm, Yes},
    {"notesave", Cm, Yes}, {"noteunsel", Cm, Yes}, {"bload", Cm, Yes}, {"bsave", Cm, Yes}, {"bcopy", Cm, Yes},
    {"exist", Cm, Yes}, {"chdir", Cm, Yes}, {"mkdir", Cm, Yes}, {"delete", Cm, Yes}, {"dirlist", Cm, Yes},
    {"chdpm", Cm, No}, {"memfile", Cm, No},
    // sound and media
    {"mmload", Cm, Yes}, {"mmplay", Cm, Yes}, {"mmstop", Cm, Yes}, {"mci", Cm, No}, {"mmvol", Cm, No},
    {"mmpan", Cm, No},
    // COM and system
    {"newcom", Cm, No}, {"delcom", Cm, No}, {"querycom", Cm, No}, {"comres", Cm, No}, {"comevent", Cm, No},
    {"comevarg", Cm, No}, {"sarrayconv", Cm, No}, {"mcall", Cm, No},
    // numbers
    {"int", Fn, Yes}, {"double", Fn, Yes}, {"str", Fn, Yes}, {"rnd", Fn, Yes}, {"abs", Fn, Yes}, {"absf", Fn, Yes},
    {"sin", Fn, Yes}, {"cos", Fn, Yes}, {"tan", Fn, Yes}, {"atan", Fn, Yes}, {"sqrt", Fn, Yes}, {"powf", Fn, Yes},
    {"expf", Fn, Yes}, {"logf", Fn, Yes}, {"limit", Fn, Yes}, {"limitf", Fn, Yes}, {"getease", Fn, No},
    {"geteasef", Fn, No},
    // strings
    {"strlen", Fn, Yes}, {"strmid", Fn, Yes}, {"instr", Fn, Yes}, {"strf", Fn, Yes}, {"strtrim", Fn, Yes},
    {"getpath", Fn, Yes}, {"cnvwtos", Fn, Yes}, {"cnvstow", Cm, Yes}, {"cnvatos", Fn, No}, {"cnvstoa", Fn, No},
    {"notefind", Fn, Yes}, {"noteinfo", Fn, Yes},
    // variables and memory
    {"length", Fn, Yes}, {"length2", Fn, Yes}, {"length3", Fn, Yes}, {"length4", Fn, Yes}, {"vartype", Fn, Yes},
    {"varptr", Fn, Yes}, {"varuse", Fn, No}, {"varsize", Fn, Yes}, {"peek", Fn, Yes}, {"wpeek", Fn, Yes},
    {"lpeek", Fn, Yes}, {"libptr", Fn, No}, {"callfunc", Fn, No}, {"comevdisp", Fn, No},
    // the system and the screen
    {"gettime", Fn, Yes}, {"dirinfo", Fn, No}, {"sysinfo", Fn, No}, {"ginfo", Fn, Yes}, {"objinfo", Fn, No},
    // values the interpreter keeps, in the order of SystemValueId
    {"cnt", Sy, Yes}, {"stat", Sy, Yes}, {"refstr", Sy, Yes}, {"refdval", Sy, Yes}, {"dir_cur", Sy, Yes},
    {"dir_exe", Sy, Yes}, {"looplev", Sy, Yes}, {"sublev", Sy, Yes}, {"strsize", Sy, Yes}, {"notemax", Sy, Yes},
    {"notesize", Sy, Yes},
    // system variables
    {"err", Sv, No}, {"iparam", Sv, Yes}, {"wparam", Sv, Yes}, {"lparam", Sv, Yes}, {"hwnd", Sv, Yes},
    {"hinstance", Sv, No}, {"hdc", Sv, No}, {"hspstat", Sv, No}, {"hspver", Sv, No}, {"mousex", Sv, Yes},
    {"mousey", Sv, Yes}, {"mousew", Sv, Yes}, {"thismod", Sv, No}, {"dir_win", Sv, No}, {"dir_sys", Sv, No},
    {"dir_cmdline", Sv, No}, {"dir_desktop", Sv, No}, {"dir_mydoc", Sv, No}, {"dir_tv", Sv, No},
    // ginfo's items by name
    {"ginfo_mx", Sv, Yes}, {"ginfo_my", Sv, Yes}, {"ginfo_act", Sv, Yes}, {"ginfo_sel", Sv, Yes},
    {"ginfo_wx1", Sv, Yes}, {"ginfo_wy1", Sv, Yes}, {"ginfo_wx2", Sv, Yes}, {"ginfo_wy2", Sv, Yes},
    {"ginfo_vx", Sv, Yes}, {"ginfo_vy", Sv, Yes}, {"ginfo_sizex", Sv, Yes}, {"ginfo_sizey", Sv, Yes},
    {"ginfo_winx", Sv, Yes}, {"ginfo_winy", Sv, Yes}, {"ginfo_mesx", Sv, Yes}, {"ginfo_mesy", Sv, Yes},
    {"ginfo_r", Sv, Yes}, {"ginfo_g", Sv, Yes}, {"ginfo_b", Sv, Yes}, {"ginfo_paluse", Sv, Yes},
    {"ginfo_dispx", Sv, Yes}, {"ginfo_dispy", Sv, Yes}, {"ginfo_cx", Sv, Yes}, {"ginfo_cy", Sv, Yes},
    {"ginfo_intid", Sv, Yes}, {"ginfo_newid", Sv, Yes}, {"ginfo_sx", Sv, Yes}, {"ginfo_sy", Sv, Yes},
};

constexpr Row kE3d[] = {
    // the commands of the E3D plug-in that the guide's fragments use
    {"E3DInit", Cm, Yes}, {"E3DBye", Cm, Yes}, {"E3DWaitbyFPS", Cm, Yes}, {"E3DGetKeyboardState", Cm, Yes},
    {"E3DSetCameraPos", Cm, Yes}, {"E3DSetCameraDeg", Cm, Yes}, {"E3DBeginScene", Cm, Yes}, {"E3DEndScene", Cm, Yes},
    {"E3DPresent", Cm, Yes}, {"E3DSigLoad", Cm, Yes}, {"E3DSetPos", Cm, Yes}, {"E3DRotateY", Cm, Yes},
    {"E3DChkInView", Cm, Yes}, {"E3DRender", Cm, Yes}, {"E3DAddMotion", Cm, Yes}, {"E3DSetMotionKind", Cm, Yes},
    {"E3DSetNewPose", Cm, Yes}, {"E3DPosForward", Cm, Yes}, {"E3DChkConflict2", Cm, Yes}, {"E3DGetPos", Cm, Yes},
    {"E3DLoadMQOFileAsGround", Cm, Yes}, {"E3DChkConfGround", Cm, Yes},
};

std::string Lower(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// Open addressing in one array of slots. Every word of a script is looked
// up, so a slot holds its key's length and first and last eight bytes: a
// name of up to sixteen bytes is told from them alone, with no call to
// compare texts and no read of the table's rows.
class FlatIndex {
public:
    // Keeps the first of two rows with the same key.
    void Build(const std::vector<HspName>& names) {
        std::size_t size = 16;
        while (size < names.size() * 4)
            size *= 2;
        m_slots.assign(size, Slot{});
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Ends ends = EndsOf(names[i].key);
            Slot& slot = m_slots[SlotOf(names, names[i].key, ends)];
            if (slot.row == kEmpty)
                slot = Slot{static_cast<std::int32_t>(i), ends};
        }
    }

    const HspName* Find(const std::vector<HspName>& names, std::string_view key) const {
        const Slot& slot = m_slots[SlotOf(names, key, EndsOf(key))];
        return slot.row == kEmpty ? nullptr : &names[static_cast<std::size_t>(slot.row)];
    }

private:
    static constexpr std::int32_t kEmpty = -1;

    // Together they hold every byte of a key of up to sixteen.
    struct Ends {
        std::uint64_t head = 0, tail = 0;
        std::size_t size = 0;
        bool operator==(const Ends& o) const { return head == o.head && tail == o.tail && size == o.size; }
    };
    struct Slot {
        std::int32_t row = kEmpty;
        Ends ends;
    };

    static std::uint32_t Four(const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static std::uint64_t EightAt(const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    // Up to eight bytes from p, each in a place of its own for that length.
    static std::uint64_t UpToEight(const char* p, std::size_t n) {
        if (n >= 8)
            return EightAt(p);
        if (n >= 4)
            return Four(p) | std::uint64_t{Four(p + n - 4)} << 32;
        if (n == 0)
            return 0;
        const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
        return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
    }
    static Ends EndsOf(std::string_view key) {
        Ends e;
        e.size = key.size();
        e.head = UpToEight(key.data(), key.size());
        if (key.size() > 8)
            e.tail = UpToEight(key.data() + key.size() - std::min<std::size_t>(key.size() - 8, 8), std::min<std::size_t>(key.size() - 8, 8));
        return e;
    }
    static std::size_t Hash(const Ends& e) {
        const std::uint64_t h = (e.head ^ (e.tail * 0x9E3779B97F4A7C15ull) ^ e.size) * 0xFF51AFD7ED558CCDull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    // Where the key is, or the empty slot where it would go.
    std::size_t SlotOf(const std::vector<HspName>& names, std::string_view key, const Ends& ends) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = Hash(ends) & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.row == kEmpty)
                return at;
            if (slot.ends == ends &&
                (ends.size <= 16 || names[static_cast<std::size_t>(slot.row)].key.compare(0, std::string::npos, key.data(), key.size()) == 0))
                return at;
        }
    }

    std::vector<Slot> m_slots;
};

// Ids count the names the run-time carries out, one count for each of its
// tables, so that its tables are dense.
struct Built {
    std::vector<HspName> names;
    FlatIndex byKey;
    // Most of a script's names are its own variables, and their shapes tell
    // nearly all of them apart from the table's without hashing.
    std::bitset<kNameShapes> shapes;
    std::int32_t commands = 0, functions = 0, systemValues = 0;
};

std::int32_t NextId(Built& b, NameKind kind) {
    switch (kind) {
    case NameKind::Command: return b.commands++;
    case NameKind::Function:
    case NameKind::SystemVariable: return b.functions++;
    case NameKind::SystemValue: return b.systemValues++;
    case NameKind::Statement: break;
    }
    return 0;
}

const Built& Table() {
    static const Built built = [] {
        Built b;
        auto add = [&](const Row& row, NameOrigin origin) {
            const std::int32_t id = row.carriedOut ? NextId(b, row.kind) : -1;
            b.shapes[NameShape(Lower(row.name))] = true;
            b.names.push_back(HspName{std::string(row.name), Lower(row.name), row.kind, origin, id});
        };
        for (const ControlWord& row : kControlWords)
            add(Row{row.word, NameKind::Statement, true}, NameOrigin::Hsp3);
        for (const Row& row : kHsp3)
            add(row, NameOrigin::Hsp3);
        for (const Row& row : kE3d)
            add(row, NameOrigin::E3d);
        b.byKey.Build(b.names);
        return b;
    }();
    return built;
}

}  // namespace

const std::vector<HspName>& HspNames() { return Table().names; }

const HspName* FindHspName(const std::string& key) {
    // Once a look-up, where the table's own guard would be a call.
    static const Built& b = Table();
    if (key.empty() || !b.shapes[NameShape(key)])
        return nullptr;
    return b.byKey.Find(b.names, key);
}

std::int32_t CommandIdCount() { return Table().commands; }
std::int32_t FunctionIdCount() { return Table().functions; }
std::int32_t SystemValueIdCount() { return Table().systemValues; }
