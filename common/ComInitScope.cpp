/*
 * Pairs a successful CoInitialize with one CoUninitialize through the recorded result.
 */
#include "common/ComInitScope.h"

#include <windows.h>
#include <objbase.h>

ComInitScope::ComInitScope() : m_initialised(SUCCEEDED(CoInitialize(nullptr))) {}

ComInitScope::~ComInitScope()
{
    if (m_initialised)
        CoUninitialize();
}
