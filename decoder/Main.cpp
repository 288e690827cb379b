// Entry of Scorepeek.
#include "common/ConsoleText.h"
#include "decoder/Decoder.h"

int wmain(int argc, wchar_t** argv)
{
    // A version request is answered before the arguments are taken as file paths.
    if (AnswerVersionRequest(L"Scorepeek", argc, argv))
        return 0;
    return static_cast<int>(RunDecoder(std::vector<std::wstring>(argv, argv + argc)));
}
