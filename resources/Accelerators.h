#pragma once
#include <vector>

// Keys of the accelerator tables, named apart from any window system.
enum class AccelKey { Letter, Insert, Delete, F6, F7, Left, Right, F5, F1, F3 };

struct Accelerator {
    bool ctrl;
    bool shift;
    bool alt;
    AccelKey key;
    char letter;  // upper case, for AccelKey::Letter
    int command;
};

// Accelerator table `id`; empty for an unknown id.
const std::vector<Accelerator>& FindAccelerators(int id);
