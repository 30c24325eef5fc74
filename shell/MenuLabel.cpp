/*
 * Moves a mnemonic that ends the accelerator text to the end of the item's name; a label without a
 * tab stays as it is.
 */
#include "MenuLabel.h"

std::string WxMenuLabel(const std::string& resourceText) {
    const std::size_t tab = resourceText.find('\t');
    if (tab == std::string::npos) return resourceText;
    std::string name = resourceText.substr(0, tab);
    std::string accelerator = resourceText.substr(tab + 1);
    const std::size_t mnemonic = accelerator.find("(&");
    // An empty accelerator holds no "(&", so back() is never reached on an empty string.
    if (mnemonic != std::string::npos && accelerator.back() == ')') {
        name += accelerator.substr(mnemonic);
        accelerator.erase(mnemonic);
    }
    return name + "\t" + accelerator;
}
