#pragma once

// Code page 932 stores some characters in two bytes; the second byte can
// look like '\\' or '"', so text is always stepped a whole character at a time.
inline bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
