// Testpack: packs a plain XML test into a test file of the program, and unpacks one.
#include <vector>

#include "common/ComInitScope.h"
#include "packer/PackCommands.h"

int wmain(int argc, wchar_t** argv)
{
    const ComInitScope com;
    return RunTestpack(std::vector<std::wstring>(argv + 1, argv + argc));
}
