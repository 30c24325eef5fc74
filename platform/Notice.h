#pragma once
#include <string>

// How the compiler bridge speaks to the user. The program passes message
// boxes; tests pass a recorder.
class Notice {
public:
    virtual ~Notice() = default;
    // A fixed text with the exclamation icon and an OK button; returns once
    // it is closed.
    virtual void ShowNotice(const std::string& text) = 0;
    // A fixed text with an OK button and no icon.
    virtual void ShowPlain(const std::string& text) = 0;
    // News of something done, with the information icon and an OK button.
    virtual void ShowInformation(const std::string& text) = 0;
    // A question with the exclamation icon and Yes/No buttons; true for Yes.
    virtual bool Ask(const std::string& text) = 0;
};

// The program's notices: message boxes with the application's title. Needs
// an initialised wx application and the lumo_platform_wx library.
class MessageBoxNotice : public Notice {
public:
    void ShowNotice(const std::string& text) override;
    void ShowPlain(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    bool Ask(const std::string& text) override;
};
