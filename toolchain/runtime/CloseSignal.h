#pragma once

// SIGTERM is the close request of whoever started the game (the compiler
// library sends it when a newer run starts). The handler only notes it; the
// window and the test mode take it as a click on the close box, so that the
// script's onexit sees it too.
void CatchCloseSignal();

// True once for every close request noted since the last call.
bool TakeCloseSignal();
