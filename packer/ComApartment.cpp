#include "packer/ComApartment.h"

#include <windows.h>
#include <objbase.h>

// A failure is not reported here: the XML reader then fails to create its document, and
// that failure is reported with the file it was for.
ComApartment::ComApartment() : m_entered(SUCCEEDED(CoInitialize(nullptr))) {}

ComApartment::~ComApartment()
{
    if (m_entered)
        CoUninitialize();
}
