/*
 * Supplies the script text that other code fills in, pastes and counts by line. Since heights come
 * from these texts, adding or removing a line moves whatever stands below it. Backslashes are
 * escaped twice, once for C++ and once for HSP: four here are two in the script and one in the
 * path.
 */
#pragma once

// The fixed HSP fragments the guide asks the user to paste. Every line ends
// in CR LF, the last one included; empty lines separate the statements so
// that a beginner sees each one on its own. "#c#" stands for the object's
// handle variable, "#f#" for its frame-number variable. A block's height in
// the script is the number of lines of its fragment, counted from these
// texts.
namespace fragment {

// ExpectedScriptOf copies this text by the line counts in kSectionLeads, so a line added or
// removed here needs those counts adjusted, or blocks land in the wrong place. In the module, the
// @ behind E3DWaitbyFPS names the global space, where the plugin's command lives.
inline constexpr char kTemplate[] =
    "#include \"e3dhsp3.as\"\r\n"
    "\r\n"
    "#module\r\n"
    "\r\n"
    "#deffunc waitbyfps int p1, var fps\r\n"
    "\r\n"
    "\tE3DWaitbyFPS@ p1, fps\r\n"
    "\r\n"
    "\tawait 0\r\n"
    "\r\n"
    "\treturn\r\n"
    "\r\n"
    "#global\r\n"
    "\r\n"
    "\tdim keybuf, 256\r\n"
    "\r\n"
    "\tsdim pathbuf, 2048, 2\r\n"
    "\r\n"
    "\tscreen 0, 640, 480, 1\r\n"
    "\r\n"
    "\ttitle \"Lumo Studio for HSP3\"\r\n"
    "\r\n"
    "\tE3DInit 0, -1, 0, 16, 0, scid1\r\n"
    "\r\n"
    "\tchkfps1 = 0\r\n"
    "\r\n"
    "*main\r\n"
    "\r\n"
    "\tE3DGetKeyboardState keybuf\r\n"
    "\r\n"
    "\tE3DSetCameraPos 0.0, 800.0, -2000.0\r\n"
    "\r\n"
    "\tE3DSetCameraDeg 180.0, -10.0\r\n"
    "\r\n"
    "\tE3DBeginScene scid1\r\n"
    "\r\n"
    "\tE3DEndScene\r\n"
    "\r\n"
    "\tE3DPresent scid1\r\n"
    "\r\n"
    "\twaitbyfps 60, chkfps1\r\n"
    "\r\n"
    "\tgoto *main\r\n"
    "\r\n"
    "*bye\r\n"
    "\r\n"
    "\tE3DBye\r\n"
    "\r\n"
    "\tend\r\n";

// The path must be in pathbuf.0 before the load, and the handle is filled by the load before the
// position and rotation calls use it.
inline constexpr char kObjectLoad[] =
    "\r\n"
    "\tpathbuf.0 = dir_cur+\"\\\\Jersey.sig\"\r\n"
    "\r\n"
    "\tE3DSigLoad pathbuf.0, #c#\r\n"
    "\r\n"
    "\tE3DSetPos #c#, 0, 0, 0\r\n"
    "\r\n"
    "\tE3DRotateY #c#, 0\r\n";

inline constexpr char kDisplay[] =
    "\r\n"
    "\t\tE3DChkInView scid1, #c#\r\n"
    "\r\n"
    "\t\tE3DRender scid1, #c#, 0, 0, 0\r\n";

// E3DSetMotionKind uses the motid1 that the E3DAddMotion call before it supplies.
inline constexpr char kAnimation[] =
    "\r\n"
    "\tpathbuf.0 = dir_cur + \"\\\\Walk.qua\"\r\n"
    "\r\n"
    "\tE3DAddMotion #c#, pathbuf.0, motid1, framemax1\r\n"
    "\r\n"
    "\tE3DSetMotionKind #c#, motid1\r\n";

inline constexpr char kPose[] =
    "\r\n"
    "\tE3DSetNewPose #c#, #f#\r\n";

// The same call as the last line of kDisplay, with "#f#" in place of the middle of the three
// zeros. It has no leading empty line, so it can take the place of that single line.
inline constexpr char kAnimatedDisplayLine[] =
    "\t\tE3DRender scid1, #c#, 0, #f#, 0\r\n";

inline constexpr char kKeyboardControl[] =
    "\r\n"
    "\tif keybuf.VK_UP = 1 : E3DPosForward #c#, 10\r\n"
    "\r\n"
    "\tif keybuf.VK_DOWN = 1 : E3DPosForward #c#, -10\r\n"
    "\r\n"
    "\tif keybuf.VK_LEFT = 1 : E3DRotateY #c#, -5\r\n"
    "\r\n"
    "\tif keybuf.VK_RIGHT = 1 : E3DRotateY #c#, 5\r\n";

// The continue skips empty slots and the object itself, which would otherwise be tested against
// itself. On a hit the other object moves to a random place, x and z each from -3999 to 3999.
inline constexpr char kCollision[] =
    "\r\n"
    "\tforeach hsid\r\n"
    "\r\n"
    "\t\tif ( hsid(cnt) == null || #c# == hsid(cnt) ) : continue\r\n"
    "\r\n"
    "\t\tE3DChkConflict2 #c#, -1, hsid(cnt), -1, confflag, confstat\r\n"
    "\r\n"
    "\t\tif (confflag != 0){\r\n"
    "\r\n"
    "\t\t\tmmload dir_cur+\"\\\\Catch.wav\", 2, 2\r\n"
    "\r\n"
    "\t\t\tmmplay 2\r\n"
    "\r\n"
    "\t\t\tE3DSetPos hsid(cnt), rnd(4000)-rnd(4000),0,rnd(4000)-rnd(4000)\r\n"
    "\r\n"
    "\t\t}\r\n"
    "\r\n"
    "\tloop\r\n";

// Reads the position first, then sets the camera from it: an object at 0, 0, 0 puts the camera at
// 2000, 1000, -2000.
inline constexpr char kFollowingCamera[] =
    "\r\n"
    "\tE3DGetPos #c#,posX,posY,posZ\r\n"
    "\r\n"
    "\tE3DSetCameraPos posX+2000, posY + 1000, posZ - 2000\r\n"
    "\r\n"
    "\tE3DSetCameraDeg 225.0, -10.0\r\n";

// The same lines as the camera code in kTemplate; a change to one belongs in the other.
inline constexpr char kFixedCamera[] =
    "\r\n"
    "\tE3DSetCameraPos 0.0, 800.0, -2000.0\r\n"
    "\r\n"
    "\tE3DSetCameraDeg 180.0, -10.0\r\n";

// The difference of two rnd(10) calls lies between -9 and 9, so turns to either side are equally
// likely.
inline constexpr char kRandomWalk[] =
    "\r\n"
    "\tE3DPosForward #c#, 12\r\n"
    "\r\n"
    "\tE3DRotateY #c#, rnd(10)-rnd(10)\r\n";

// Uses sound number 1, while kCollision uses 2, so a collision sound does not replace the music.
inline constexpr char kBackgroundMusic[] =
    "\r\n"
    "\tmmload dir_cur+\"\\\\Bgm.mp3\", 1, 1\r\n"
    "\r\n"
    "\tmmplay 1\r\n";

inline constexpr char kGroundLoad[] =
    "\r\n"
    "\tE3DLoadMQOFileAsGround  dir_cur+\"\\\\Ground.mqo\",1,ghsid(0)\r\n";

// Tests every loaded object against the ghsid(0) that kGroundLoad fills, and takes over the
// adjusted position only when result1 is not 0.
inline constexpr char kGroundCollision[] =
    "\r\n"
    "\tforeach hsid\r\n"
    "\r\n"
    "\t\tif ( hsid(cnt) == null ):continue\r\n"
    "\r\n"
    "\t\tE3DChkConfGround hsid(cnt), ghsid(0), 1, 1000.0, -5000.0, result1, adjustx1, adjusty1, adjustz1, nx1, ny1, nz1\r\n"
    "\r\n"
    "\t\tif ( result1 != 0 ) : E3DSetPos hsid(cnt), adjustx1, adjusty1, adjustz1\r\n"
    "\r\n"
    "\tloop\r\n";

// On one HSP line, everything behind the if depends on it, so the new position and the turn happen
// together. An object at 5003 goes back to 4900, inside the limit, and turns by 150 to 209.
inline constexpr char kMovableRange[] =
    "\r\n"
    "\tforeach hsid\r\n"
    "\r\n"
    "\t\tif ( hsid(cnt) == null ):continue\r\n"
    "\r\n"
    "\t\tE3DGetPos hsid(cnt),posX,posY,posZ\r\n"
    "\r\n"
    "\t\tif ( posX < -5000 ) : posX = -4900 : E3DRotateY hsid(cnt), rnd(60)+150\r\n"
    "\r\n"
    "\t\tif ( posX > 5000 ) : posX = 4900 : E3DRotateY hsid(cnt), rnd(60)+150\r\n"
    "\r\n"
    "\t\tif ( posZ < -5000 ) : posZ = -4900 : E3DRotateY hsid(cnt), rnd(60)+150\r\n"
    "\r\n"
    "\t\tif ( posZ > 5000 ) : posZ = 4900 : E3DRotateY hsid(cnt), rnd(60)+150\r\n"
    "\r\n"
    "\t\tE3DSetPos hsid(cnt), posX, posY, posZ\r\n"
    "\r\n"
    "\tloop\r\n";

}  // namespace fragment
