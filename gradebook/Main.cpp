// Entry of Gradebook.
#include <vector>

#include "common/ComInitScope.h"
#include "gradebook/Gradebook.h"

int wmain(int argc, wchar_t** argv)
{
    const ComInitScope com;
    return RunGradebook(std::vector<std::wstring>(argv, argv + argc));
}
