#pragma once

// The run-time program's word to the watcher that started it: "I still
// answer". The window sends it from a timer, so it stops when the script
// holds the window's thread for good (a call that never returns) and goes on
// in a long dialog or a loop that lets the window breathe. Nothing happens
// when no watcher listens.
void Heartbeat();
