#include "common/ComInitScope.h"

#include <windows.h>
#include <objbase.h>

ComInitScope::ComInitScope() { CoInitialize(nullptr); }

ComInitScope::~ComInitScope() { CoUninitialize(); }
