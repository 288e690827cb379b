// Testpack: packs a plain XML test into a test file of the program and unpacks one, imports
// question banks in Aiken and GIFT and exports tests in GIFT.
#include <vector>

#include "common/ComInitScope.h"
#include "common/ConsoleText.h"
#include "packer/PackCommands.h"

int wmain(int argc, wchar_t** argv)
{
    if (AnswerVersionRequest(L"Testpack", argc, argv))
        return 0;
    const ComInitScope com;
    const TestpackStatus status = RunTestpack(std::vector<std::wstring>(argv + 1, argv + argc));
    // A file dropped on the program gets a console that closes with it: keep the result readable.
    if (HasConsoleOfItsOwn())
        WaitForKeyPress(L"Нажмите любую клавишу, чтобы закрыть окно.\r\n");
    return static_cast<int>(status);
}
