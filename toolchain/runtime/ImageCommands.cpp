#include "Drawing.h"
#include "FileAccess.h"
#include "ImageFiles.h"
#include "Machine.h"
#include "RegularFile.h"
#include "RuntimeError.h"
#include "Surfaces.h"

namespace {

// Far more than any picture a game shows, and a bound on what a name such
// as a device's can make the run-time read.
constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

[[noreturn]] void Fail(Fault fault, const std::string& detail = {}) { throw RuntimeError{fault, 0, detail}; }

// picload "file", mode: mode 0 makes the surface the picture's size and puts
// it at the top left, mode 1 puts it at the pen on what is there. The file
// is looked for beside the script, as HSP does.
Image PictureFile(const std::string& name) {
    const FileBytes file = ReadRegularFile(LocalPath(name), kMaxPictureFileBytes);
    if (file.status != FileRead::Read)
        Fail(Fault::FileUnreadable, name);
    std::optional<Image> picture = DecodePicture(file.bytes);
    if (!picture)
        Fail(Fault::FileUnreadable, name);
    return std::move(*picture);
}

void Picload(Machine& m, Arguments& a) {
    const std::optional<Image> picture = PictureFile(a.Text(0));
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

// celload "file", id: a buffer of the picture's size holding it, id -1 (or
// none) for the first unused id, which stat gives; the screen drawn on stays.
void Celload(Machine& m, Arguments& a) {
    Image picture = PictureFile(a.Text(0));
    std::int32_t id = a.Int(1, -1);
    if (id < 0) {
        id = 1;
        while (id == m.graphics.current || m.graphics.others.count(id) > 0)
            ++id;
    }
    if (id == 0)
        Fail(Fault::BadParameter);
    const int drawnOn = m.graphics.current;
    CreateSurface(m, id, picture.width, picture.height);
    m.canvas = std::move(picture);
    SelectSurface(m, drawnOn);
    m.stat = id;
}

// bmpsave "file": the screen drawn on, as a 24-bit BMP file.
void Bmpsave(Machine& m, Arguments& a) { WriteScriptFile(a.Text(0), EncodeBmp(m.canvas), -1); }

}  // namespace

const std::vector<CommandRow>& ImageCommands() {
    static const std::vector<CommandRow> rows = {{"picload", Picload}, {"celload", Celload}, {"bmpsave", Bmpsave}};
    return rows;
}
