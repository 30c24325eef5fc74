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
    object.textColour = o.textColour;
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
    b.pictureBuffer = m.objects.pictureBuffer;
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

// The variable a choice object shows and fills: an int, of the program's
// lifetime (a local would be gone while the object stays).
Variable* ChoiceVariable(Arguments& a, std::size_t i) {
    if (!a.IsVariable(i))
        Fail(Fault::NotAVariable);
    return a.IsLasting(i) ? &a.WholeVariable(i) : nullptr;
}

// chkbox "caption", var: a check box, ticked while var is not 0; a click
// stores 1 or 0 into var.
void Chkbox(Machine& m, Arguments& a) {
    GameObject box;
    box.kind = ObjectKind::Check;
    box.text = a.Text(0);
    box.value = a.Int(1, 0) != 0 ? 1 : 0;
    box.variable = ChoiceVariable(a, 1);
    box.width = m.objects.sizeX;
    box.height = m.objects.sizeY;
    Place(m, std::move(box));
}

// combox var, h, "items" and listbox var, h, "items": the items, one a line
// (\n), var the one picked (from 0); h is the height of the open list,
// which the pen moves past for a list box only.
void Choices(Machine& m, Arguments& a, ObjectKind kind) {
    GameObject list;
    list.kind = kind;
    list.value = a.Int(0, 0);
    list.variable = ChoiceVariable(a, 0);
    list.text = a.Text(2);
    list.width = m.objects.sizeX;
    list.height = kind == ObjectKind::List ? std::max(a.Int(1, 100), m.objects.sizeY) : m.objects.sizeY;
    Place(m, std::move(list));
}

void Combox(Machine& m, Arguments& a) { Choices(m, a, ObjectKind::Combo); }
void Listbox(Machine& m, Arguments& a) { Choices(m, a, ObjectKind::List); }

GameObject& ObjectOf(Machine& m, std::int32_t id) {
    if (id < 0 || static_cast<std::size_t>(id) >= m.objects.placed.size())
        Fail(Fault::BadParameter);
    return m.objects.placed[static_cast<std::size_t>(id)];
}

// objgray id, mode (and objenable, its other name): the object answers the
// user (1) or is greyed out (0).
void Objgray(Machine& m, Arguments& a) {
    GameObject& object = ObjectOf(m, a.Int(0, 0));
    object.enabled = a.Int(1, 1) != 0;
    m.host.EnableObject(object.id, object.enabled);
}

// objcolor r, g, b: the colour of the text of the objects placed from now on.
void Objcolor(Machine& m, Arguments& a) {
    auto channel = [](std::int32_t v) { return std::clamp(v, 0, 255); };
    m.objects.textColour = channel(a.Int(0, 0)) << 16 | channel(a.Int(1, 0)) << 8 | channel(a.Int(2, 0));
}

// objmode mode, tab: which font the objects to come use (kept; they show
// the system's font here) and whether Tab moves between them.
void Objmode(Machine& m, Arguments& a) {
    m.objects.fontMode = a.Int(0, 0);
    m.objects.tabMoves = a.Int(1, 1) != 0;
}

// objimage id, …: the buffer whose pictures the buttons to come wear (-1
// none). Kept with each button; the window draws buttons as the system does.
void Objimage(Machine& m, Arguments& a) {
    const std::int32_t id = a.Int(0, -1);
    if (id >= 0 && id != m.graphics.current && m.graphics.others.count(id) == 0)
        Fail(Fault::BadParameter);
    m.objects.pictureBuffer = id;
}

void Objsize(Machine& m, Arguments& a) {
    GameObjects& o = m.objects;
    o.sizeX = a.Int(0, 64);
    o.sizeY = a.Int(1, 24);
    o.spaceY = a.Int(2, 0);
}

// objprm id, value: a button's caption, a field's text and its variable, a
// check box's tick, a combo box's or list's items.
void Objprm(Machine& m, Arguments& a) {
    GameObject& object = ObjectOf(m, a.Int(0, 0));
    const std::int32_t id = object.id;
    if (object.kind == ObjectKind::Check) {
        object.value = a.Int(1, 0) != 0 ? 1 : 0;
        if (object.variable)
            object.variable->Store(0, Value::Int(object.value));
        m.host.SetObjectValue(id, object.value);
        return;
    }
    object.text = a.Text(1);
    if (object.kind == ObjectKind::Combo || object.kind == ObjectKind::List) {
        m.host.SetObjectText(id, object.text);
        return;
    }
    if (object.variable)
        StoreTyped(*object.variable, object.text);
    m.host.SetObjectText(id, object.text);
}

void Clrobj(Machine& m, Arguments&) { RemoveAllObjects(m); }

}  // namespace

const std::vector<CommandRow>& ObjectCommands() {
    static const std::vector<CommandRow> rows = {
        {"button", Button}, {"input", Input}, {"mesbox", Mesbox}, {"objsize", Objsize}, {"objprm", Objprm},
        {"clrobj", Clrobj}, {"chkbox", Chkbox}, {"combox", Combox}, {"listbox", Listbox}, {"objgray", Objgray}, {"objenable", Objgray},
        {"objcolor", Objcolor}, {"objmode", Objmode}, {"objimage", Objimage},
    };
    return rows;
}
