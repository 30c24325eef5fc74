#pragma once
#include <string>

class wxString;

// The bytes of a file name given on the command line, as the system handed
// them to the program. wx decodes the arguments in the locale's encoding;
// under the plain C locale that turns a UTF-8 name such as "ゲーム.lmst"
// into other characters, and the file would be named wrongly in the title
// and the recent files. The bytes come back from the process's own record
// of its arguments: the one argument that decodes to what wx parsed.
std::string CommandLineFileBytes(const wxString& parsed);
