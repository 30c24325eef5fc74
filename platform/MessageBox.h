#pragma once
#include <string>

enum class MessageBoxIcon {
    None,
    Exclamation,
    Information,
};

// Shows a UTF-8 text in a modal box with an OK button and the application's
// title as caption, and returns when the user has closed it. Ctrl+C in the
// box copies the text.
void ShowMessageBox(const std::string& text, MessageBoxIcon icon);

// Asks a question with the exclamation icon and Yes/No buttons; true for Yes.
bool AskYesNo(const std::string& text);

// The text of a box broken into lines, so that the box stands within the
// screen; the boxes above show their text so.
std::string FitToScreen(const std::string& text);
