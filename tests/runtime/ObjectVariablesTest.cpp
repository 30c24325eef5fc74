// What the user types into an input goes into its variable, as long as that
// variable lives: a field made for a local of a user command fills nothing
// once the command has returned.
#include <gtest/gtest.h>

#include <deque>

#include "ScriptRunner.h"

namespace {

// The user types while the script waits.
class TypingHost : public QuietHost {
public:
    std::deque<WindowEvent> typed;
    bool waited = false;
    void Await(std::int32_t) override { waited = true; }
    std::optional<WindowEvent> TakeEvent() override {
        if (!waited || typed.empty())
            return std::nullopt;
        WindowEvent e = typed.front();
        typed.pop_front();
        return e;
    }
};

WindowEvent Typed(int id, const std::string& text) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Text;
    e.id = id;
    e.text = text;
    return e;
}

TEST(ObjectVariables, TypedTextFillsAGlobalAndLeavesAGoneLocalAlone) {
    TypingHost host;
    host.typed = {Typed(0, "x"), Typed(1, "typed")};
    Machine machine(host);
    machine.keepPrinted = true;
    machine.canvas.Resize(160, 120, {255, 255, 255});
    const Program program = CompileProgram("#module\n#deffunc ask local s\nsdim s, 16\ninput s\nreturn\n#global\n"
                                            "ask\nsdim g, 16\ninput g\nawait 0\nmes g\nmes n\n",
                                        "test.hsp");
    Interpreter interpreter(program, machine);
    EXPECT_FALSE(interpreter.Run().has_value());
    EXPECT_EQ(Joined(machine.printed), "typed|0");
    ASSERT_EQ(machine.objects.placed.size(), 2u);
    EXPECT_EQ(machine.objects.placed[0].text, "x") << "the field still shows what was typed";
}

}  // namespace
