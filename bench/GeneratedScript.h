#pragma once
#include <cstddef>
#include <string>

// A script of about the given size, of the guide's kind of code repeated:
// labels, loops, blocks and a module. The compile benchmark times it, and
// the compile report compares two compilers on it.
inline std::string GeneratedScript(std::size_t bytes) {
    std::string script =
        "#include \"e3dhsp3.as\"\r\n#module\r\n#deffunc waitbyfps int p1, var fps\r\n\tE3DWaitbyFPS@ p1, fps\r\n"
        "\tawait 0\r\n\treturn\r\n#global\r\n\tdim keybuf, 256\r\n\tsdim pathbuf, 2048, 2\r\n";
    for (int n = 0; script.size() < bytes; ++n) {
        const std::string id = std::to_string(n);
        script += "*part" + id + "\r\n"
                  "\tpathbuf.0 = dir_cur+\"\\\\Jersey.sig\" ; model " + id + "\r\n"
                  "\tE3DSigLoad pathbuf.0, hsid(" + id + ")\r\n"
                  "\tE3DSetPos hsid(" + id + "), rnd(4000)-rnd(4000), 0, " + id + " * 2 + $10\r\n"
                  "\tforeach hsid\r\n"
                  "\t\tif ( hsid(cnt) == null || hsid(" + id + ") == hsid(cnt) ) : continue\r\n"
                  "\t\tif (confflag != 0) {\r\n\t\t\tmmplay 2\r\n\t\t} else {\r\n\t\t\tposX += 1.5\r\n\t\t}\r\n"
                  "\tloop\r\n"
                  "\tif keybuf.VK_UP = 1 : E3DPosForward hsid(" + id + "), 10 : gosub *part" + id + "\r\n"
                  "\twaitbyfps 60, chkfps1\r\n";
    }
    return script + "\tend\r\n";
}
