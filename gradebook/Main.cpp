// Entry of Gradebook.
#include <vector>

#include "common/ComInitScope.h"
#include "common/ConsoleText.h"
#include "gradebook/Gradebook.h"

int wmain(int argc, wchar_t** argv)
{
    // A version request is answered before com is constructed, and the process then ends with code
    // 0.
    if (AnswerVersionRequest(L"Gradebook", argc, argv))
        return 0;
    const ComInitScope com;
    return static_cast<int>(RunGradebook(std::vector<std::wstring>(argv, argv + argc)));
}
