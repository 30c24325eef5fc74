#pragma once

// Which of the lock keys are on, for the status bar's indicators.
struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

LockKeyState CurrentLockKeys();
