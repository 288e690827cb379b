// Messages of the console program on its standard error stream.
#pragma once

#include <string>

// The text and a line break: as wide text when the stream is a console (whatever its
// code page), as UTF-8 when it is a file or a pipe.
void WriteErrorLine(const std::wstring& text);
