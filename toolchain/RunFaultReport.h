#pragma once
#include <string>

// The run-time program tells the program that started it about a fault in a
// file beside the object it ran, written as it ends: one line in code page
// 932, "<script>(<line>) : error : <message>" like the compiler's messages.
// The compiler library removes an old one before it starts a run.
inline std::string RunFaultReportPath(const std::string& objectFile) { return objectFile + ".err"; }

// While a game that has told its watcher it is alive has not done so for
// five seconds, the watcher keeps this file beside the object: the game's
// process number in decimal and CR LF, for the program that started the run
// to offer to end it. It goes when the game answers again or ends.
inline std::string RunSilenceNotePath(const std::string& objectFile) { return objectFile + ".hung"; }
