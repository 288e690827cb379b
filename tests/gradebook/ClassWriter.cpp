// Writes the sample class into the folder named by its one argument, for the test of
// the gradebook's page in a browser. TResults finds the program's folder as the last
// backslash of the whole command line: the folder is given with forward slashes.
#include <exception>
#include <string>

#include "tests/gradebook/ClassFiles.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 1;
    try {
        std::wstring folder = argv[1];
        if (folder.back() != L'/')
            folder += L'/';
        WriteSampleClass(folder);
    } catch (const std::exception&) {
        return 2;
    }
    return 0;
}
