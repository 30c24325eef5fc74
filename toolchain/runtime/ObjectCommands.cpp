#include <algorithm>

#include "Drawing.h"
#include "Machine.h"
#include "RuntimeError.h"

namespace {

[[noreturn]] void Fail(Fault fault) { throw RuntimeError{fault, 0, {}}; }

// An object goes where the pen is; the pen moves below it (objsize's space
// at the least). stat is the object's id.
GameObject& Place(Machine& m, GameObject object) {
    GameObjects& o = m.objects;
    object.id = static_cast<int>(o.placed.size());
    object.width = std::clamp(object.width, 1, 8192);
    object.height = std::clamp(object.height, 1, 8192);
    object.x = m.penX;
    object.y = m.penY;
    m.penY = Saturated(static_cast<long long>(m.penY) + std::max(object.height, o.spaceY));
    m.stat = object.id;
    m.host.PlaceObject(object);
    o.placed.push_back(std::move(object));
    return o.placed.back();
}

// button [goto|gosub] "caption", *label: goto when neither is written.
void Button(Machine& m, Arguments& a) {
    GameObject b;
    b.kind = ObjectKind::Button;
    b.width = m.objects.sizeX;
    b.height = m.objects.sizeY;
    b.text = a.Text(0);
    const std::optional<std::int32_t> label = a.Label(1);
    if (!label)
        Fail(Fault::NoLabel);
    b.label = *label;
    b.bySubroutine = a.BySubroutine();
    Place(m, std::move(b));
}

GameObject Field(Machine& m, Arguments& a, ObjectKind kind) {
    GameObject f;
    f.kind = kind;
    f.text = ToStr(a.Get(0));
    // A local of a user command is gone once it returns: its field shows
    // the text but fills no variable.
    f.variable = a.IsLasting(0) ? &a.WholeVariable(0) : nullptr;
    f.width = a.Int(1, m.objects.sizeX);
    f.height = a.Int(2, m.objects.sizeY);
    return f;
}

// input var, w, h: a field of one line; what is typed goes into var.
void Input(Machine& m, Arguments& a) { Place(m, Field(m, a, ObjectKind::Input)); }

// mesbox var, w, h, style: a field of many lines; style 0 only shows the text.
void Mesbox(Machine& m, Arguments& a) {
    GameObject box = Field(m, a, ObjectKind::Mesbox);
    box.editable = (a.Int(3, 1) & 1) != 0;
    Place(m, std::move(box));
}

void Objsize(Machine& m, Arguments& a) {
    GameObjects& o = m.objects;
    o.sizeX = a.Int(0, 64);
    o.sizeY = a.Int(1, 24);
    o.spaceY = a.Int(2, 0);
}

// objprm id, value: a button's caption, a field's text and its variable.
void Objprm(Machine& m, Arguments& a) {
    const std::int32_t id = a.Int(0, 0);
    if (id < 0 || static_cast<std::size_t>(id) >= m.objects.placed.size())
        Fail(Fault::BadParameter);
    GameObject& object = m.objects.placed[static_cast<std::size_t>(id)];
    object.text = a.Text(1);
    if (object.variable)
        StoreTyped(*object.variable, object.text);
    m.host.SetObjectText(id, object.text);
}

void Clrobj(Machine& m, Arguments&) { RemoveAllObjects(m); }

}  // namespace

const std::vector<CommandRow>& ObjectCommands() {
    static const std::vector<CommandRow> rows = {
        {"button", Button}, {"input", Input}, {"mesbox", Mesbox}, {"objsize", Objsize}, {"objprm", Objprm},
        {"clrobj", Clrobj},
    };
    return rows;
}
