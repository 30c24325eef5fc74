#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"
#include "Sound.h"
#include "Scene.h"
#include "Value.h"
#include "Variable.h"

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
    // A message box; answers stat's value.
    virtual std::int32_t Dialog(const std::string& cp932Text, std::int32_t type, const std::string& cp932Caption) = 0;
    virtual void PlaySound(const PcmSound& sound) = 0;
    // True once the program is to end: the window closed, or the frames ran out.
    virtual bool QuitRequested() = 0;
    // stop: nothing more happens until the user closes the window or asks to.
    virtual void WaitForClose() = 0;
    // onexit: the user's request to close is handed to the script instead of
    // ending it. Hosts without a close button have no requests.
    virtual void CatchCloseRequests(bool) {}
    // True once for every request to close while they are caught.
    virtual bool TakeCloseRequest() { return false; }
    virtual void ReportError(const std::string& utf8) = 0;
};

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
    std::map<std::int32_t, std::string> soundSlots;  // slot -> file, as the script named it
    std::vector<std::string> dialogs;
    // What mes wrote, in order; only the test mode reports it, so only the
    // test mode keeps it, and a game that prints every frame grows nothing.
    bool keepPrinted = false;
    std::vector<std::string> printed;
    bool ended = false;
    std::int32_t exitCode = 0;
    std::string currentDir;  // code page 932, without a trailing separator
    std::string programDir;

    // The picture is shown, and the frame counted.
    void EndFrame();
};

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

    std::int32_t Int(std::size_t i, std::int32_t fallback = 0);
    double Real(std::size_t i, double fallback = 0);
    std::string Text(std::size_t i, const std::string& fallback = {});
    // Stores only when the script gave a variable there.
    void StoreIfGiven(std::size_t i, const Value& value);
    virtual bool IsVariable(std::size_t i) const = 0;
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

// Every command and function the run-time program has, and the named
// constants a script may use without declaring them.
const std::vector<CommandRow>& Commands();
const std::vector<FunctionRow>& Functions();
std::optional<std::int32_t> FindCommand(const std::string& key);
std::optional<std::int32_t> FindFunction(const std::string& key);
std::optional<Value> FindConstant(const std::string& key);

// The tables each part contributes.
const std::vector<CommandRow>& BasicCommands();
const std::vector<CommandRow>& SceneCommands();
const std::vector<FunctionRow>& BasicFunctions();

// A path the script built, with '\' for separators, as this system opens it.
std::string LocalPath(const std::string& cp932Path);
