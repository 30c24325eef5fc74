#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameObjects.h"
#include "Graphics.h"
#include "Image.h"
#include "Note.h"
#include "Sound.h"
#include "Scene.h"
#include "Value.h"
#include "Variable.h"
#include "VariablePointers.h"

struct Machine;

// What the program's surroundings do for it: a window with keys and a
// clock, or the test mode's frame counter and key schedule.
class Host {
public:
    virtual ~Host() = default;
    // A finished picture, once a frame.
    virtual void Present(const Machine& machine) = 0;
    // Lets the given time pass since the previous wait (await).
    virtual void Await(std::int32_t milliseconds) = 0;
    // Paces frames at the rate; answers the rate reached.
    virtual std::int32_t PaceFrames(std::int32_t framesPerSecond) = 0;
    virtual bool KeyDown(int virtualKey) = 0;
    virtual void SetTitle(const std::string& cp932) = 0;
    virtual void SetSize(int width, int height) = 0;
    // A message box; answers stat's value: 1 for OK (types 0 and 1), 6 Yes
    // or 7 No (types 2 and 3).
    virtual std::int32_t Dialog(const std::string& cp932Text, std::int32_t type, const std::string& cp932Caption) = 0;
    // Plays the sound while the script goes on, once or round and round.
    virtual void PlaySound(const std::shared_ptr<const PcmSound>& sound, Repeat repeat) = 0;
    // mmstop: every sound started ends, loops included.
    virtual void StopSounds() = 0;
    // True once the program is to end: the window closed, or the frames ran out.
    virtual bool QuitRequested() = 0;
    // stop: nothing more happens until the user closes the window or asks to.
    virtual void WaitForClose() = 0;
    // The picture as it is now, shown without ending a frame (before stop waits).
    virtual void Show(const Machine&) {}
    // After WaitForClose: whether the user may still do something the
    // script answers (a window), or nothing more comes (the test mode).
    virtual bool KeepsWaiting() { return false; }
    // onexit: the user's request to close is handed to the script instead of
    // ending it. Hosts without a close button have no requests.
    virtual void CatchCloseRequests(bool) {}
    // True once for every request to close while they are caught.
    virtual bool TakeCloseRequest() { return false; }
    virtual void ReportError(const std::string& utf8) = 0;
    // The script has run a while without waiting (every kStepsBetweenBreaths
    // steps): the host keeps its window alive, or ends a loop that forgets
    // to wait.
    virtual void Busy(Machine&) {}
    // Some milliseconds have passed while the script ran without waiting,
    // however few steps it took: the host looks at its clock and its window.
    virtual void Tick(Machine&) {}
    // The desktop's size in pixels (ginfo 20, 21).
    virtual std::pair<int, int> DesktopSize() { return {1280, 800}; }
    // exec of a file or an address with mode 16: the desktop opens it with
    // the program it associates with it.
    virtual void OpenWithDesktop(const std::string&) {}
    // The mouse over the picture, in its pixels; mouse x, y puts it there.
    virtual std::pair<int, int> MousePosition() { return {0, 0}; }
    virtual void MoveMouse(int, int) {}
    // The GUI objects as widgets in the window, and what the user does there.
    virtual void PlaceObject(const GameObject&) {}
    virtual void SetObjectText(int, const std::string&) {}
    virtual void SetObjectValue(int, std::int32_t) {}
    virtual void EnableObject(int, bool) {}
    virtual void RemoveObjects() {}
    virtual std::optional<WindowEvent> TakeEvent() { return std::nullopt; }
};

// What mmload put into a slot: the file as the script named it, its mode
// (0 once, 1 in a loop, 2 once, the script waiting till it ends) and the
// samples, none when the file is missing or in a format not known here.
struct SoundSlot {
    std::string file;
    std::int32_t mode = 0;
    std::shared_ptr<const PcmSound> sound;
};

// A message box the script showed, and what it answered: 1 OK, 6 Yes, 7 No.
struct DialogShown {
    std::string text;  // code page 932
    std::int32_t type = 0;
    std::int32_t answer = 1;
};

// How a test-mode run ended, for its state; Running in the trace's lines.
enum class Ending : std::uint8_t { Running, End, Stop, Frames, Close, Time, Fault };

inline constexpr int kStepsBetweenBreaths = 4096;

// The state that commands act on, beside the interpreter's own.
struct Machine {
    explicit Machine(Host& h) : host(h) {}

    Host& host;
    Scene scene;
    Image canvas;
    std::vector<float> depth;
    int penX = 0, penY = 0;
    Rgb colour;
    std::string title;
    std::int32_t stat = 0;
    std::string refstr;
    double refdval = 0;
    std::uint32_t seed = 1;
    std::map<std::int32_t, SoundSlot> soundSlots;
    std::vector<DialogShown> dialogs;
    // What mes wrote, in order; only the test mode reports it, so only the
    // test mode keeps it, and a game that prints every frame grows nothing.
    bool keepPrinted = false;
    std::vector<std::string> printed;
    bool ended = false;
    std::int32_t exitCode = 0;
    Ending ending = Ending::Running;
    std::string currentDir;  // code page 932, without a trailing separator
    std::string programDir;
    std::int32_t strsize = 0;
    NoteSelection note;
    NoteSelection previousNote;  // what noteunsel goes back to
    std::vector<std::string> logged;  // what logmes wrote, in order
    std::vector<std::string> opened;  // what exec asked the desktop to open, in order
    Graphics graphics;
    GameObjects objects;
    VariablePointers pointers;  // what varptr handed out

    // The picture is shown, and the frame counted.
    void EndFrame();
    // Screen 0, what the window shows, whichever buffer is drawn on.
    const Image& Shown() const;
    // A variable about to go is no longer a note buffer, and no pointer
    // stands for it.
    void ForgetVariable(const Variable* variable);
};

// The text of the note buffer notesel chose; empty when there is none.
const std::string& NoteText(const Machine& machine);

// The arguments of a command or function as the script wrote them.
class Arguments {
public:
    virtual ~Arguments() = default;
    virtual std::size_t Count() const = 0;
    virtual bool Omitted(std::size_t i) const = 0;
    virtual Value Get(std::size_t i) = 0;
    // Writes into the variable (element) the script gave at that place.
    virtual void Store(std::size_t i, const Value& value) = 0;
    // The whole variable named at that place.
    virtual Variable& WholeVariable(std::size_t i) = 0;
    // The element of WholeVariable(i) that the script named there.
    virtual std::size_t ElementOffset(std::size_t i) = 0;
    // The elements of the first dimension of the variable named there, or
    // of the view dupptr made of it.
    virtual std::size_t Length(std::size_t i) = 0;
    // The variable named at that place becomes a view of `count` elements
    // of another's from `element` on (dupptr), until it is dimensioned anew.
    virtual void MakeView(std::size_t i, Variable& target, std::size_t element, std::size_t count) = 0;
    // newmod and delmod with these arguments, which call the module's
    // #modinit and #modterm.
    virtual void NewModuleInstance() = 0;
    virtual void DeleteModuleInstance() = 0;

    std::int32_t Int(std::size_t i, std::int32_t fallback = 0);
    double Real(std::size_t i, double fallback = 0);
    std::string Text(std::size_t i, const std::string& fallback = {});
    // Stores only when the script gave a variable there.
    void StoreIfGiven(std::size_t i, const Value& value);
    virtual bool IsVariable(std::size_t i) const = 0;
    // The variable at that place lives as long as the program (not a local
    // of a user command), so that an object may keep it.
    virtual bool IsLasting(std::size_t) const { return false; }
    // The instruction a label at that place stands for; nothing when the
    // script gave no label there.
    virtual std::optional<std::int32_t> Label(std::size_t) { return std::nullopt; }
    // The command was written with gosub (button gosub …, onkey gosub …).
    virtual bool BySubroutine() const { return false; }
};

using CommandHandler = void (*)(Machine&, Arguments&);
using FunctionHandler = Value (*)(Machine&, Arguments&);

struct CommandRow {
    const char* name;  // lower case
    CommandHandler run;
};
struct FunctionRow {
    const char* name;
    FunctionHandler run;
};

// The commands and functions by the ids the table of names (HspNames.h)
// gives them, which the compiled program dispatches on.
const std::vector<CommandRow>& Commands();
const std::vector<FunctionRow>& Functions();
// Every handler the parts contribute, in their order.
const std::vector<CommandRow>& HandledCommands();
const std::vector<FunctionRow>& HandledFunctions();

// The tables each part contributes.
const std::vector<CommandRow>& BasicCommands();
const std::vector<CommandRow>& SceneCommands();
const std::vector<FunctionRow>& BasicFunctions();
const std::vector<CommandRow>& StringCommands();
const std::vector<FunctionRow>& StringFunctions();
const std::vector<CommandRow>& NoteCommands();
const std::vector<FunctionRow>& NoteFunctions();
const std::vector<CommandRow>& FileCommands();
const std::vector<CommandRow>& MemoryCommands();
const std::vector<FunctionRow>& MemoryFunctions();
const std::vector<CommandRow>& SystemCommands();
const std::vector<FunctionRow>& SystemFunctions();
const std::vector<CommandRow>& DrawCommands();
const std::vector<CommandRow>& ColourCommands();
const std::vector<CommandRow>& ImageCommands();
const std::vector<CommandRow>& InputCommands();
const std::vector<CommandRow>& ObjectCommands();
const std::vector<FunctionRow>& GinfoFunctions();

// HSP's system variables that are read by name alone (mousex, ginfo_sizex,
// iparam …): rows of the function table.
const std::vector<FunctionRow>& SystemVariables();

// A path the script built, with '\' for separators, as this system opens it.
std::string LocalPath(const std::string& cp932Path);
