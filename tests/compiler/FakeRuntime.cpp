// Stands in for the run-time program: notes how it was started, in the file
// "started.txt" of its current folder, one line per item: its own path, its
// arguments, the current folder, and whether its first argument is an object.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string object;
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        object.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder))
        folder[0] = '\0';
    std::ofstream out("started.part");
    for (int i = 0; i < argc; ++i)
        out << argv[i] << "\n";
    out << folder << "\n" << (object.compare(0, 4, "LHSO") == 0 ? "object" : "no object") << "\n";
    out.close();
    // Appears whole or not at all for the test that waits for it.
    std::rename("started.part", "started.txt");
    return 0;
}
