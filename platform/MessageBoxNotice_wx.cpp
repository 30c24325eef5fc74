/*
 * Forwards notices and questions to the modal message boxes, so each call holds its caller until
 * the user closes the box.
 */
#include "Notice.h"

#include "MessageBox.h"

void MessageBoxNotice::ShowNotice(const std::string& text) { ShowMessageBox(text, MessageBoxIcon::Exclamation); }

void MessageBoxNotice::ShowPlain(const std::string& text) { ShowMessageBox(text, MessageBoxIcon::None); }

void MessageBoxNotice::ShowInformation(const std::string& text) { ShowMessageBox(text, MessageBoxIcon::Information); }

bool MessageBoxNotice::Ask(const std::string& text) { return AskYesNo(text); }
