/*
 * Builds the fault report's text and writes it to a ".part" file that is renamed once complete, so
 * the final path is given only a finished report.
 */
#include "FaultReport.h"

#include <cstdio>
#include <fstream>

#include "Cp932Text.h"
#include "RunFaultReport.h"

std::string FaultReportLine(const RuntimeError& error, const std::string& scriptName) {
    return (error.file.empty() ? scriptName : error.file) + "(" + std::to_string(error.line) + ") : error : " + Utf8ToCp932Lossy(FaultMessage(error)) + "\r\n";
}

bool WriteFaultReport(const std::string& objectFile, const RuntimeError& error, const std::string& scriptName) {
    const std::string path = RunFaultReportPath(objectFile);
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << FaultReportLine(error, scriptName);
        // Closed before the check, because buffered bytes may fail only when they are flushed.
        out.close();
        if (!out) {
            std::remove(partial.c_str());
            return false;
        }
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}
