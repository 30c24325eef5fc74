/*
 * The commands read their arguments by position, change or draw the scene that the machine holds,
 * and write results into the argument slots that the script supplied. Characters and grounds draw
 * handles from one counter, so a handle never means one of each, and a lookup that finds nothing
 * leaves the scene as it was. A picture is built by clearing first, then rendering object by
 * object into the shared canvas and depth buffer, and then presenting.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "GroundMesh.h"
#include "Machine.h"
#include "RegularFile.h"
#include "Renderer.h"

// The commands of the E3D plug-in that the guided game uses. Handles are
// numbered from 1, so that a handle variable still 0 means "no object". A
// data file that is missing is no error: the object exists all the same.
namespace {

bool FileExists(const std::string& cp932Path) {
    std::error_code error;
    return std::filesystem::is_regular_file(LocalPath(cp932Path), error);
}

Frame CanvasFrame(Machine& m) {
    if (m.canvas.width == 0)
        m.canvas.Resize(640, 480, {255, 255, 255});
    // The depth buffer must have one entry per pixel of the canvas. When the size is unchanged,
    // resize keeps the contents, so the depths of objects drawn earlier in the same picture still
    // hide later ones.
    m.depth.resize(static_cast<std::size_t>(m.canvas.width) * static_cast<std::size_t>(m.canvas.height));
    return {m.canvas, m.depth};
}

void StoreReal(Arguments& a, std::size_t i, double v) { a.StoreIfGiven(i, Value::Double(v)); }

void Init(Machine& m, Arguments& a) {
    m.scene.initialised = true;
    // Called only for its effect: the canvas and depth buffer exist from here on.
    CanvasFrame(m);
    a.StoreIfGiven(5, Value::Int(1));
}

void Bye(Machine& m, Arguments&) { m.scene.initialised = false; }

void WaitByFps(Machine& m, Arguments& a) { a.StoreIfGiven(1, Value::Int(m.host.PaceFrames(a.Int(0, 60)))); }

void GetKeyboardState(Machine& m, Arguments& a) {
    Variable& keys = a.WholeVariable(0);
    for (std::int32_t vk = 0; vk < 256; ++vk) {
        const auto at = keys.OffsetForWrite({vk});
        // An element that yields no offset is skipped, and the remaining keys are still stored.
        if (at)
            keys.Store(*at, Value::Int(m.host.KeyDown(vk) ? 1 : 0));
    }
}

void SetCameraPos(Machine& m, Arguments& a) { m.scene.camera.position = {a.Real(0), a.Real(1), a.Real(2)}; }

void SetCameraDeg(Machine& m, Arguments& a) {
    m.scene.camera.degXZ = a.Real(0);
    m.scene.camera.degY = a.Real(1);
}

// Besides painting the sky this sets the depths back to 0; without it, the last picture's surfaces
// would hide the new ones.
void BeginScene(Machine& m, Arguments&) { ClearSky(CanvasFrame(m)); }
void EndScene(Machine&, Arguments&) {}
void Present(Machine& m, Arguments&) { m.EndFrame(); }

void SigLoad(Machine& m, Arguments& a) {
    Character c;
    c.handle = m.scene.nextHandle++;
    c.file = a.Text(0);
    c.fileFound = FileExists(c.file);
    // The count before the push is the colour index, so the first character gets 0. DrawFigure
    // wraps it over its eight colours, and the ninth character looks like the first.
    c.colour = static_cast<std::int32_t>(m.scene.characters.size());
    m.scene.characters.push_back(c);
    // The handle goes into the last argument, however many the call has.
    a.StoreIfGiven(a.Count() - 1, Value::Int(c.handle));
}

void SetPos(Machine& m, Arguments& a) {
    if (Character* c = m.scene.FindCharacter(a.Int(0)))
        c->position = {a.Real(1), a.Real(2), a.Real(3)};
}

// With an unknown handle nothing is stored, and the script's variables keep their old values.
void GetPos(Machine& m, Arguments& a) {
    if (const Character* c = m.scene.FindCharacter(a.Int(0))) {
        StoreReal(a, 1, c->position.x);
        StoreReal(a, 2, c->position.y);
        StoreReal(a, 3, c->position.z);
    }
}

void RotateY(Machine& m, Arguments& a) {
    if (Character* c = m.scene.FindCharacter(a.Int(0)))
        TurnBy(*c, a.Real(1));
}

void PosForward(Machine& m, Arguments& a) {
    if (Character* c = m.scene.FindCharacter(a.Int(0)))
        MoveForward(*c, a.Real(1));
}

void ChkInView(Machine& m, Arguments& a) {
    if (Character* c = m.scene.FindCharacter(a.Int(1))) {
        // One point decides: the figure's middle, 390 / 2 = 195 above its feet. A figure whose
        // edge shows while its middle lies outside the picture counts as out of view.
        const Vec3 middle{c->position.x, c->position.y + kFigureHeight / 2, c->position.z};
        c->inView = InView(CanvasFrame(m).image, m.scene.camera, middle);
        m.stat = c->inView ? 1 : 0;
    }
}

void Render(Machine& m, Arguments& a) {
    const std::int32_t handle = a.Int(1);
    if (Character* c = m.scene.FindCharacter(handle)) {
        DrawFigure(CanvasFrame(m), m.scene.camera, *c);
        a.StoreIfGiven(3, Value::Int(c->frame));
    } else if (Ground* g = m.scene.FindGround(handle)) {
        DrawGround(CanvasFrame(m), m.scene.camera, *g);
    }
}

// Motion numbers count up from 0 for each character. Adding one does not start it: the motion
// stays at -1, and AdvancePose does nothing, until SetMotionKind picks one.
void AddMotion(Machine& m, Arguments& a) {
    if (Character* c = m.scene.FindCharacter(a.Int(0))) {
        const std::int32_t id = c->motions++;
        c->frameCount = kDefaultMotionFrames;
        a.StoreIfGiven(2, Value::Int(id));
        a.StoreIfGiven(3, Value::Int(c->frameCount));
    }
}

void SetMotionKind(Machine& m, Arguments& a) {
    if (Character* c = m.scene.FindCharacter(a.Int(0))) {
        const std::int32_t id = a.Int(1);
        // A number that was not handed out is ignored, and the current motion plays on. Choosing
        // the motion already playing starts it again at frame 0.
        if (id >= 0 && id < c->motions) {
            c->motion = id;
            c->frame = 0;
        }
    }
}

void SetNewPose(Machine& m, Arguments& a) {
    if (Character* c = m.scene.FindCharacter(a.Int(0))) {
        AdvancePose(*c);
        a.StoreIfGiven(1, Value::Int(c->frame));
    }
}

void ChkConflict2(Machine& m, Arguments& a) {
    const Character* one = m.scene.FindCharacter(a.Int(0));
    const Character* other = m.scene.FindCharacter(a.Int(2));
    // A character compared with itself is at distance 0 and would always collide, so that case is
    // ruled out. An unknown handle on either side counts as no hit.
    const bool hit = one && other && one != other && Collide(*one, *other);
    a.StoreIfGiven(4, Value::Int(hit ? 1 : 0));
    a.StoreIfGiven(5, Value::Int(0));
}

// A ground file that is missing, cannot be read or is damaged leaves the
// ground flat; the game goes on.
void LoadGround(Machine& m, Arguments& a) {
    Ground g;
    g.handle = m.scene.nextHandle++;
    g.file = a.Text(0);
    g.fileFound = FileExists(g.file);
    const double given = a.Real(1, 1.0);
    // A scale whose ground is wider than a real can say is no scale, as one
    // of zero is not.
    const double scale = given > 0 && std::isfinite(kGroundHalfSize * given * 2) ? given : 1.0;
    g.halfSize = kGroundHalfSize * scale;
    const FileBytes file = ReadRegularFile(LocalPath(g.file), kMaxGroundFileBytes);
    if (file.status == FileRead::Read)
        if (std::optional<GroundMesh> mesh = ParseMqo(file.bytes, scale)) {
            // The flat square's size gives way to the mesh's own reach: corners at x = -4000 and z
            // = 2500 make it 4000. If parsing fails, the flat size stays and the mesh stays null,
            // which is what DrawGround and StandOnGround go by.
            g.halfSize = 0;
            for (const Vec3& v : mesh->vertices)
                g.halfSize = std::max({g.halfSize, std::fabs(v.x), std::fabs(v.z)});
            g.mesh = std::make_shared<const GroundMesh>(std::move(*mesh));
        }
    m.scene.grounds.push_back(g);
    a.StoreIfGiven(a.Count() - 1, Value::Int(g.handle));
}

void ChkConfGround(Machine& m, Arguments& a) {
    const Character* c = m.scene.FindCharacter(a.Int(0));
    const Ground* g = m.scene.FindGround(a.Int(1));
    // These values are reported when there is no ground to stand on: the character's own position,
    // so that a script copying it back moves nothing, and a normal of zero. With an unknown
    // character the place is the origin.
    Vec3 place = c ? c->position : Vec3{}, normal{};
    const bool onGround = c && g && StandOnGround(*c, *g, a.Real(3, 1000), a.Real(4, -5000), place, normal);
    a.StoreIfGiven(5, Value::Int(onGround ? 1 : 0));
    StoreReal(a, 6, place.x);
    StoreReal(a, 7, place.y);
    StoreReal(a, 8, place.z);
    StoreReal(a, 9, normal.x);
    StoreReal(a, 10, normal.y);
    StoreReal(a, 11, normal.z);
}

}  // namespace

const std::vector<CommandRow>& SceneCommands() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<CommandRow> rows = {
        {"e3dinit", Init},
        {"e3dbye", Bye},
        {"e3dwaitbyfps", WaitByFps},
        {"e3dgetkeyboardstate", GetKeyboardState},
        {"e3dsetcamerapos", SetCameraPos},
        {"e3dsetcameradeg", SetCameraDeg},
        {"e3dbeginscene", BeginScene},
        {"e3dendscene", EndScene},
        {"e3dpresent", Present},
        {"e3dsigload", SigLoad},
        {"e3dsetpos", SetPos},
        {"e3dgetpos", GetPos},
        {"e3drotatey", RotateY},
        {"e3dposforward", PosForward},
        {"e3dchkinview", ChkInView},
        {"e3drender", Render},
        {"e3daddmotion", AddMotion},
        {"e3dsetmotionkind", SetMotionKind},
        {"e3dsetnewpose", SetNewPose},
        {"e3dchkconflict2", ChkConflict2},
        {"e3dloadmqofileasground", LoadGround},
        {"e3dchkconfground", ChkConfGround},
    };
    return rows;
}
