#pragma once
#include <string>

#include "RuntimeError.h"

// The line that RunFaultReport.h describes, in code page 932.
std::string FaultReportLine(const RuntimeError& error, const std::string& scriptName);

// Writes the report beside the object file, whole or not at all: the
// program that started this one may look for it at any moment.
bool WriteFaultReport(const std::string& objectFile, const RuntimeError& error, const std::string& scriptName);
