// Testpack: packs a plain XML test into a test file of the program, and unpacks one.
#include <vector>

#include "packer/ComApartment.h"
#include "packer/PackCommands.h"

int wmain(int argc, wchar_t** argv)
{
    const ComApartment com;
    return RunTestpack(std::vector<std::wstring>(argv + 1, argv + argc));
}
