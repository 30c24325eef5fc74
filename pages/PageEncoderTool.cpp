// Build step: stores a page written as UTF-8 text the way the guide stores
// its pages (code page 932, CR LF), so that a supplied page and a written
// one reach the browser alike.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "PageBytes.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <utf-8 page> <output page>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<std::string> bytes = EncodePageText(text);
    if (!bytes) {
        std::cerr << argv[1] << ": holds text that code page 932 cannot store\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << *bytes;
    if (!out.flush()) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
