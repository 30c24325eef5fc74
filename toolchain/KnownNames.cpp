/*
 * Holds three fixed word lists: the language's own commands, its system variables, and the plug-in
 * commands whose spellings start with E3D. Each function builds its list on its first call and
 * hands out a reference to that same list on every later one. The three share no state, so they
 * can be called in any order.
 */
#include "KnownNames.h"

// The block words, from "if" to "continue", are in this list too, so finding a word here does not
// tell a plain command from one that shapes a block.
const std::vector<std::string>& Hsp3Commands() {
    // A comma dropped between two entries still compiles, because adjacent literals are joined:
    // without the one after "setease", the list would hold "seteasemes" and lose both names.
    static const std::vector<std::string> names = {
        // program control
        "goto", "gosub", "return", "end", "stop", "wait", "await", "run", "exec", "exgoto", "on", "onexit",
        "onerror", "onkey", "onclick", "oncmd", "dialog", "mref", "newmod", "delmod", "assert", "logmes",
        "randomize", "setease",
        // screen and drawing
        "mes", "print", "pos", "cls", "color", "font", "sysfont", "screen", "bgscr", "buffer", "gsel", "gmode",
        "gcopy", "gzoom", "grotate", "gsquare", "grect", "gradf", "gfilter", "pset", "pget", "line",
        "boxf", "circle", "picload", "bmpsave", "redraw", "width", "title", "palette", "palcolor", "hsvcolor",
        "rgbcolor", "syscolor", "chgdisp", "celload", "celdiv", "celput", "celbitmap", "mouse", "getkey", "stick",
        "axobj", "winobj",
        // objects
        "button", "input", "mesbox", "chkbox", "combox", "listbox", "objsize", "objprm", "objsel", "objmode",
        "objskip", "objenable", "objimage", "objcolor", "clrobj", "sendmsg",
        // memory and variables
        "dim", "sdim", "ddim", "ldim", "dimtype", "alloc", "memcpy", "memset", "memexpand", "poke", "wpoke",
        "lpoke", "dup", "dupptr", "newlab", "getstr", "strrep", "split",
        // notes and files
        "noteadd", "notesel", "notedel", "noteget", "noteload", "notesave", "noteunsel", "bload", "bsave",
        "bcopy", "exist", "chdir", "mkdir", "delete", "dirlist", "chdpm", "memfile",
        // sound and media
        "mmload", "mmplay", "mmstop", "mci", "mmvol", "mmpan",
        // COM and system
        "newcom", "delcom", "querycom", "comres", "comevent", "comevarg", "sarrayconv", "mcall",
        // blocks (their shape is checked on its own)
        "if", "else", "repeat", "loop", "foreach", "while", "wend", "do", "until", "for", "next", "switch", "case",
        "default", "swbreak", "swend", "break", "continue",
    };
    // The static outlives the call, so callers may keep this reference without copying the vector.
    return names;
}

// Entries are all lower case and in no sorted order: a lookup needs a lower-case word, and a
// binary search would miss names.
const std::vector<std::string>& Hsp3SystemVariables() {
    static const std::vector<std::string> names = {
        "cnt", "stat", "refstr", "refdval", "strsize", "looplev", "sublev", "err", "iparam", "wparam", "lparam",
        "hwnd", "hinstance", "hdc", "hspstat", "hspver", "mousex", "mousey", "mousew", "notemax", "notesize",
        "thismod", "dir_cur", "dir_exe", "dir_win", "dir_sys", "dir_cmdline", "dir_desktop", "dir_mydoc", "dir_tv",
    };
    return names;
}

const std::vector<std::string>& E3dCommands() {
    // Unlike the other two lists, these keep mixed case: "e3dinit" does not equal "E3DInit" until
    // both sides are lowered.
    static const std::vector<std::string> names = {
        "E3DInit",       "E3DBye",          "E3DWaitbyFPS",    "E3DGetKeyboardState",    "E3DSetCameraPos",
        "E3DSetCameraDeg", "E3DBeginScene", "E3DEndScene",     "E3DPresent",             "E3DSigLoad",
        "E3DSetPos",     "E3DRotateY",      "E3DChkInView",    "E3DRender",              "E3DAddMotion",
        "E3DSetMotionKind", "E3DSetNewPose", "E3DPosForward",  "E3DChkConflict2",        "E3DGetPos",
        "E3DLoadMQOFileAsGround", "E3DChkConfGround",
    };
    return names;
}
