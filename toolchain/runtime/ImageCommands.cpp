#include <fstream>
#include <iterator>

#include "Drawing.h"
#include "ImageFiles.h"
#include "Machine.h"
#include "RuntimeError.h"
#include "Surfaces.h"

namespace {

[[noreturn]] void Fail(Fault fault, const std::string& detail = {}) { throw RuntimeError{fault, 0, detail}; }

// picload "file", mode: mode 0 makes the surface the picture's size and puts
// it at the top left, mode 1 puts it at the pen on what is there. The file
// is looked for beside the script, as HSP does.
void Picload(Machine& m, Arguments& a) {
    const std::string name = a.Text(0);
    std::ifstream in(LocalPath(name), std::ios::binary);
    if (!in)
        Fail(Fault::FileUnreadable, name);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<Image> picture = DecodePicture(bytes);
    if (!picture)
        Fail(Fault::FileUnreadable, name);
    const std::int32_t mode = a.Int(1, 0);
    int x = m.penX, y = m.penY;
    if (mode != 1) {
        const int penX = m.penX, penY = m.penY;
        const Rgb colour = m.colour;
        CreateSurface(m, m.graphics.current, picture->width, picture->height);
        m.penX = penX;
        m.penY = penY;
        m.colour = colour;
        x = y = 0;
        if (m.graphics.current == 0) {
            m.graphics.windowWidth = picture->width;
            m.graphics.windowHeight = picture->height;
            m.host.SetSize(picture->width, picture->height);
        }
    }
    CopyPicture(m.canvas, {x, y, picture->width, picture->height}, *picture, {0, 0, picture->width, picture->height}, CopyMode{}, false);
}

}  // namespace

const std::vector<CommandRow>& ImageCommands() {
    static const std::vector<CommandRow> rows = {{"picload", Picload}};
    return rows;
}
