// Writes the sample class into the folder named by its first argument, for the test of
// the gradebook's page in a browser; with a tests folder as second argument (also with
// forward slashes), the realistic class whose page the guide shows. TResults finds the program's folder as the last
// backslash of the whole command line: the folder is given with forward slashes.
#include <cstdio>
#include <exception>
#include <string>

#include "common/ComInitScope.h"

#include "tests/gradebook/ClassFiles.h"

namespace {

std::wstring WithSlash(std::wstring folder)
{
    if (folder.empty() || folder.back() != L'/')
        folder += L'/';
    return folder;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3)
        return 1;
    // The realistic class reads its questions from the test files through the parser.
    const ComInitScope com;
    try {
        const std::wstring folder = WithSlash(argv[1]);
        if (argc == 3)
            WriteRealisticClass(folder, WithSlash(argv[2]));
        else
            WriteSampleClass(folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    return 0;
}
