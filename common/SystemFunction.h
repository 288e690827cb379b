// A function of a system library that older versions of Windows lack, found at run time
// so that the program still starts there.
#pragma once

#include <windows.h>

// The function of that name in the loaded module, or null where the system lacks it.
template <class Function>
Function FindSystemFunction(const wchar_t* module, const char* name)
{
    const HMODULE loaded = GetModuleHandleW(module);
    if (!loaded)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name)));
}
