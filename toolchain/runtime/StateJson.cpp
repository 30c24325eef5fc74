/*
 * Writes the machine's state as one JSON object, built by appending text from front to back. Small
 * helpers each return a finished JSON value, and the list helper joins what a lambda makes of each
 * element. Script text goes through the quoting helper and floating-point values through the
 * number helper, so escaping and precision are each settled in one place. The machine is only
 * read.
 */
#include "StateJson.h"

#include <cstdio>

#include "Cp932Text.h"
#include "GroundMesh.h"

namespace {

std::string Quoted(const std::string& cp932) {
    // Conversion comes before escaping because the second byte of a code page 932 character can be
    // 0x5C, the backslash, and would be escaped in mid-character. Text that fails to convert goes
    // on with its bytes unchanged.
    const std::string text = Cp932ToUtf8(cp932).value_or(cp932);
    std::string out = "\"";
    // Unsigned, since as negative chars the bytes of UTF-8 sequences would pass the test for
    // control characters below.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Number(double v) {
    char buffer[40];
    // Seventeen significant digits let a reader get the same double back; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

std::string Triple(const Vec3& v) { return "[" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + "]"; }

std::string Bool(bool b) { return b ? "true" : "false"; }

template <typename T, typename F>
std::string List(const std::vector<T>& items, F each) {
    std::string out = "[";
    // The comma goes before each item but the first, so an empty vector gives [].
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + each(items[i]);
    return out + "]";
}

}  // namespace

std::string StateJson(const Machine& m) {
    const Scene& s = m.scene;
    std::string out = "{\"frame\":" + std::to_string(s.frame);
    out += ",\"title\":" + Quoted(m.title);
    out += ",\"screen\":[" + std::to_string(m.Shown().width) + "," + std::to_string(m.Shown().height) + "]";
    out += ",\"characters\":" + List(s.characters, [](const Character& c) {
        return "{\"handle\":" + std::to_string(c.handle) + ",\"file\":" + Quoted(c.file) +
               ",\"fileFound\":" + Bool(c.fileFound) + ",\"position\":" + Triple(c.position) +
               ",\"heading\":" + Number(c.heading) + ",\"motion\":" + std::to_string(c.motion) +
               ",\"motionFrame\":" + std::to_string(c.frame) + ",\"inView\":" + Bool(c.inView) +
               ",\"colour\":" + std::to_string(c.colour) + "}";
    });
    out += ",\"grounds\":" + List(s.grounds, [](const Ground& g) {
        return "{\"handle\":" + std::to_string(g.handle) + ",\"file\":" + Quoted(g.file) +
               ",\"fileFound\":" + Bool(g.fileFound) + ",\"halfSize\":" + Number(g.halfSize) +
               ",\"faces\":" + std::to_string(g.mesh ? g.mesh->faces.size() : 0) + "}";
    });
    out += ",\"camera\":{\"position\":" + Triple(s.camera.position) + ",\"degXZ\":" + Number(s.camera.degXZ) +
           ",\"degY\":" + Number(s.camera.degY) + "}";
    out += ",\"sounds\":" + List(s.sounds, [](const SoundStart& sound) {
        return "{\"frame\":" + std::to_string(sound.frame) + ",\"slot\":" + std::to_string(sound.slot) +
               ",\"file\":" + Quoted(sound.file) + ",\"played\":" + Bool(sound.played) + "}";
    });
    out += ",\"printed\":" + List(m.printed, Quoted);
    out += ",\"objects\":" + List(m.objects.placed, [](const GameObject& o) {
        // Indexed by the kind's number, so the names must keep the enumeration's order.
        static const char* const kinds[] = {"button", "input", "mesbox", "chkbox", "combox", "listbox"};
        return "{\"id\":" + std::to_string(o.id) + ",\"kind\":\"" + kinds[static_cast<int>(o.kind)] + "\",\"text\":" + Quoted(o.text) +
               ",\"value\":" + std::to_string(o.value) + ",\"enabled\":" + Bool(o.enabled) +
               ",\"textColour\":" + std::to_string(o.textColour) +
               ",\"area\":[" + std::to_string(o.x) + "," + std::to_string(o.y) + "," + std::to_string(o.width) + "," +
               std::to_string(o.height) + "]}";
    });
    out += ",\"dialogs\":" + List(m.dialogs, [](const DialogShown& d) {
        // 6 and 7 are the Yes and No answers of a dialog; any other number reads as ok.
        const char* answer = d.answer == 6 ? "yes" : d.answer == 7 ? "no" : "ok";
        return "{\"text\":" + Quoted(d.text) + ",\"type\":" + std::to_string(d.type) + ",\"answer\":\"" + answer + "\"}";
    });
    out += ",\"logged\":" + List(m.logged, Quoted);
    out += ",\"opened\":" + List(m.opened, Quoted);
    // Indexed by the ending's number, so a new ending needs its name at the same place here.
    static const char* const endings[] = {"running", "end", "stop", "frames", "close", "max-ms", "fault"};
    out += ",\"ended\":" + Bool(m.ended) + ",\"endedBy\":\"" + endings[static_cast<int>(m.ending)] + "\"";
    // No line break is added; the test run appends its own.
    out += ",\"exitCode\":" + std::to_string(m.exitCode) + "}";
    return out;
}
