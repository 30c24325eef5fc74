#pragma once
#include <string>

// The run-time program tells the program that started it about a fault in a
// file beside the object it ran, written as it ends: one line in code page
// 932, "<script>(<line>) : error : <message>" like the compiler's messages.
// The compiler library removes an old one before it starts a run.
inline std::string RunFaultReportPath(const std::string& objectFile) { return objectFile + ".err"; }
