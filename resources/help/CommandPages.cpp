// Writes the help's pages of HSP's and E3D's commands from the command
// reference, one page a command and an index of them all, and the help
// project with those pages added to its files.
// Usage: help-command-pages <output folder> <help project>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "CommandReference.h"

namespace {

// Works in a single pass over the input, so the "&" of an inserted entity is not escaped again:
// "a<b" becomes "a&lt;b". The bytes of multi-byte UTF-8 characters match none of the cases and
// pass unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The title is plain text and is escaped here; the body goes in as finished HTML, so the callers
// escape what they put into it.
std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
           "<title>" + Escaped(title) + "</title>\n"
           "<link rel=\"stylesheet\" href=\"help.css\" type=\"text/css\">\n</head>\n<body>\n" +
           body + "</body>\n</html>\n";
}

std::string Usage(const CommandReference& reference) {
    const std::string parameters = reference.parameters;
    // Parameters in parentheses follow the name directly, others after a space: for a name f,
    // "(x)" gives "f(x)" and "x, y" gives "f x, y". The test for empty comes first because front()
    // needs at least one character.
    if (parameters.empty() || parameters.front() == '(')
        return std::string(reference.name) + parameters;
    return std::string(reference.name) + " " + parameters;
}

std::string CommandPage(const CommandReference& reference) {
    std::ostringstream body;
    body << "<h1>" << Escaped(reference.name) << "</h1>\n"
         << "<p class=\"usage\"><code>" << Escaped(Usage(reference)) << "</code></p>\n"
         << "<p>" << Escaped(reference.description) << "</p>\n"
         << "<p><a href=\"" << kCommandIndexFile << "\">命令の一覧へ</a></p>\n";
    return Page(reference.name, body.str());
}

std::string IndexPage() {
    std::ostringstream body;
    body << "<h1>命令の一覧</h1>\n"
         << "<p>スクリプトの中で命令の名前にカーソルを置いて F1 キーを押すと、その命令のページが開きます。</p>\n"
         << "<table>\n";
    // Links and written files both take their names from CommandPageFile, so each link meets the
    // page that main writes.
    for (const CommandReference& reference : CommandReferences())
        body << "<tr><td><a href=\"" << CommandPageFile(reference) << "\">" << Escaped(reference.name)
             << "</a></td><td>" << Escaped(reference.description) << "</td></tr>\n";
    body << "</table>\n";
    return Page("命令の一覧", body.str());
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a failure of the last bytes shows only after this; the test
    // has to follow it.
    out.close();
    if (!out)
        std::cerr << "help-command-pages: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: help-command-pages <output folder> <help project>\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    std::ifstream projectIn(argv[2], std::ios::binary);
    if (!projectIn) {
        std::cerr << "help-command-pages: cannot read " << argv[2] << "\n";
        return 1;
    }
    // The files are the project's last section: the pages go on its list.
    std::string project((std::istreambuf_iterator<char>(projectIn)), std::istreambuf_iterator<char>());
    // Without a final line feed the first added name would run on from the project's last line.
    if (!project.empty() && project.back() != '\n')
        project += '\n';
    bool written = Write(folder + kCommandIndexFile, IndexPage());
    project += std::string(kCommandIndexFile) + "\n";
    for (const CommandReference& reference : CommandReferences()) {
        // Write stands to the left of && so that it runs even after an earlier failure: the
        // remaining pages are still written and each failure is reported.
        written = Write(folder + CommandPageFile(reference), CommandPage(reference)) && written;
        project += CommandPageFile(reference) + "\n";
    }
    // Comes last because the list is complete only now. The result goes into the output folder
    // under a fixed name, whatever the project read was called.
    written = Write(folder + "LumoStudio.hhp", project) && written;
    // The exit code is 0 when everything was written, 1 when reading or writing failed and 2 for a
    // wrong number of arguments.
    return written ? 0 : 1;
}
