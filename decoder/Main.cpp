// Entry of Scorepeek.
#include "decoder/Decoder.h"

// The status's number becomes the exit code, 0 for a finished conversion.
int wmain(int argc, wchar_t** argv)
{
    return static_cast<int>(RunDecoder(std::vector<std::wstring>(argv, argv + argc)));
}
