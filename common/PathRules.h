// The rules for names that files are opened by, where the names come from outside: a
// picture name of a test file, taken relative to the tests folder, and a user's name,
// which names the statistics file.
#pragma once

#include <string>

// True when a picture name from a test file, appended to the tests folder, stays inside
// it: no part climbs to a parent folder and no colon names a drive or a file stream.
bool IsPathInsideTestsFolder(const std::wstring& relativePath);

// A name Windows reserves for a device (CON, PRN, AUX, NUL, COM0-9 and LPT0-9 with the
// superscript digits 1 to 3 among them, CONIN$, CONOUT$, CLOCK$), in any letter case,
// alone or before a dot: as a file name it would open the device.
bool IsReservedDeviceName(const std::wstring& name);

// True when a part of a picture name is a name the system keeps for a device (COM1,
// pics\nul.bmp, LPT1.bmp, in any case): opening it would open the device, not a file.
bool NamesDevice(const std::wstring& relativePath);
