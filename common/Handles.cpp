/*
 * Releases Windows handles in destructors, each kind by the call that matches how it was obtained.
 * Owners that count add to the live counts once they hold a usable handle and subtract when they
 * give it up, so the two steps must stay under the same condition.
 */
#include "common/Handles.h"

#include "common/LiveCounts.h"

namespace {

// Windows calls report failure by either value: FindFirstFileW and CreateFileW by
// INVALID_HANDLE_VALUE, many others by null.
bool IsRealHandle(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

CFindFileWrap::CFindFileWrap(HANDLE search) : CHandleWrap(search)
{
    if (IsRealHandle(m_handle))
        CountAcquired(Owned::KernelHandle);
}

CFindFileWrap::~CFindFileWrap() { Close(); }

void CFindFileWrap::Close()
{
    if (!IsRealHandle(m_handle))
        return;
    FindClose(m_handle);
    CountReleased(Owned::KernelHandle);
    // Lets the destructor run after an explicit Close without closing or counting twice.
    m_handle = nullptr;
}

CFileHandle::CFileHandle(HANDLE handle) : m_handle(handle)
{
    if (IsValid())
        CountAcquired(Owned::KernelHandle);
}

CFileHandle::~CFileHandle()
{
    if (!IsValid())
        return;
    CloseHandle(m_handle);
    CountReleased(Owned::KernelHandle);
}

CChildWindow::CChildWindow(HWND window)
{
    if (!window)
        return;
    // If the shared owner cannot be allocated, nothing else would destroy the window. It is
    // counted only afterwards, so this path leaves the count unchanged.
    try {
        m_window = std::make_shared<Window>(window);
    } catch (...) {
        DestroyWindow(window);
        throw;
    }
    CountAcquired(Owned::Window);
}

// Runs when the last shared owner goes. DestroyWindow works only on the thread that created the
// window.
CChildWindow::Window::~Window()
{
    DestroyWindow(handle);
    CountReleased(Owned::Window);
}

CGdiObject::CGdiObject(HGDIOBJ object) : m_object(object)
{
    if (m_object)
        CountAcquired(Owned::GdiObject);
}

CGdiObject::~CGdiObject()
{
    if (!m_object)
        return;
    // An object still selected into a device context cannot be deleted properly, so a CSelection
    // of it must end first.
    DeleteObject(m_object);
    CountReleased(Owned::GdiObject);
}

CMemoryDC::CMemoryDC(HDC compatibleWith) : m_dc(CreateCompatibleDC(compatibleWith))
{
    if (m_dc)
        CountAcquired(Owned::GdiObject);
}

CMemoryDC::~CMemoryDC()
{
    if (!m_dc)
        return;
    DeleteDC(m_dc);
    CountReleased(Owned::GdiObject);
}

CSelection::CSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}

CSelection::~CSelection()
{
    // SelectObject reports failure by null or HGDI_ERROR; then there is no earlier object to put
    // back.
    if (m_previous && m_previous != HGDI_ERROR)
        SelectObject(m_dc, m_previous);
}

CMenuHandle::CMenuHandle(HMENU menu) : m_menu(menu)
{
    if (m_menu)
        CountAcquired(Owned::Menu);
}

CMenuHandle::~CMenuHandle()
{
    if (!m_menu)
        return;
    DestroyMenu(m_menu);
    CountReleased(Owned::Menu);
}

// Gives up the menu without destroying it, for when something else takes ownership. The count
// drops here because the destructor then finds null and does nothing.
void CMenuHandle::HandOver()
{
    if (!m_menu)
        return;
    m_menu = nullptr;
    CountReleased(Owned::Menu);
}

CPaintScope::CPaintScope(HWND window) : m_window(window), m_paint(), m_dc(BeginPaint(window, &m_paint))
{
    if (m_dc)
        CountAcquired(Owned::GdiObject);
}

CPaintScope::~CPaintScope()
{
    // Every BeginPaint needs its EndPaint, so this call does not depend on the device context, as
    // the count does.
    EndPaint(m_window, &m_paint);
    if (m_dc)
        CountReleased(Owned::GdiObject);
}

CWindowDC::CWindowDC(HWND window) : m_window(window), m_dc(GetDC(window))
{
    if (m_dc)
        CountAcquired(Owned::GdiObject);
}

CWindowDC::~CWindowDC()
{
    if (!m_dc)
        return;
    // A context from GetDC is released, not deleted, and with the same window, which is why the
    // window is kept.
    ReleaseDC(m_window, m_dc);
    CountReleased(Owned::GdiObject);
}
