// Replaces one file, for the test that watches the system calls it makes.
#include "DurableFile.h"

int main(int argc, char** argv) { return argc == 2 ? ReplaceFileDurably(argv[1], "new work\n") : 2; }
