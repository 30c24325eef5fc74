#pragma once
#include <string>
#include <vector>

#include "ScriptText.h"
#include "Notice.h"

// Notices as the user would have seen them: "!" for the exclamation box,
// "plain" for the box without icon, "i" for the information box, "?" for a
// question, answered with `answer`.
struct RecordingNotice : Notice {
    std::vector<std::string> shown;
    bool answer = false;
    void ShowNotice(const std::string& text) override { shown.push_back("! " + text); }
    void ShowPlain(const std::string& text) override { shown.push_back("plain " + text); }
    void ShowInformation(const std::string& text) override { shown.push_back("i " + text); }
    bool Ask(const std::string& text) override {
        shown.push_back("? " + text);
        return answer;
    }
};

struct FixedText : ScriptText {
    explicit FixedText(std::string text) : text(std::move(text)) {}
    std::string GetText() const override { return text; }
    void ClearText() override { text.clear(); }
    std::string text;
};
