// Scoped owners of system handles and graphics objects: each handle has exactly one
// owner from the call that returned it until the owner is destroyed.
#pragma once

#include <windows.h>

#include <memory>

class CHandleWrap {
public:
    explicit CHandleWrap(HANDLE handle) : m_handle(handle) {}
    virtual ~CHandleWrap() = default;
    CHandleWrap(const CHandleWrap&) = delete;
    CHandleWrap& operator=(const CHandleWrap&) = delete;

    HANDLE Get() const { return m_handle; }
    virtual void Close() = 0;

protected:
    HANDLE m_handle;
};

// A directory search begun by FindFirstFileW.
class CFindFileWrap : public CHandleWrap {
public:
    explicit CFindFileWrap(HANDLE search);
    ~CFindFileWrap() override;
    void Close() override;
};

// A handle closed by CloseHandle: an open file, and equally a process or an event.
class CFileHandle {
public:
    explicit CFileHandle(HANDLE handle);
    ~CFileHandle();
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    HANDLE Get() const { return m_handle; }
    bool IsValid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

// A text the system allocated for the caller (FormatMessageW), freed with LocalFree.
class CLocalText {
public:
    CLocalText() = default;
    ~CLocalText() { LocalFree(m_text); }
    CLocalText(const CLocalText&) = delete;
    CLocalText& operator=(const CLocalText&) = delete;

    wchar_t** Receive() { return &m_text; }
    const wchar_t* Get() const { return m_text ? m_text : L""; }

private:
    wchar_t* m_text = nullptr;
};

// A GDI object released with DeleteObject: a bitmap, a brush, a pen, a font.
class CGdiObject {
public:
    explicit CGdiObject(HGDIOBJ object);
    ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ Get() const { return m_object; }

private:
    HGDIOBJ m_object;
};

// A memory device context made by CreateCompatibleDC, deleted with DeleteDC.
class CMemoryDC {
public:
    explicit CMemoryDC(HDC compatibleWith);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
};

// An object selected into a device context; the one it replaced is selected back.
class CSelection {
public:
    CSelection(HDC dc, HGDIOBJ object);
    ~CSelection();
    CSelection(const CSelection&) = delete;
    CSelection& operator=(const CSelection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A menu made by CreateMenu, destroyed with DestroyMenu until it is handed over to the
// menu it was inserted into, which then owns it.
class CMenuHandle {
public:
    explicit CMenuHandle(HMENU menu);
    ~CMenuHandle();
    CMenuHandle(const CMenuHandle&) = delete;
    CMenuHandle& operator=(const CMenuHandle&) = delete;

    HMENU Get() const { return m_menu; }
    void HandOver();

private:
    HMENU m_menu;
};

// A child window made by CreateWindowExW, destroyed with DestroyWindow when the last
// copy that names it lets go: copies count as ComPtr's do. A parent that goes first
// takes its children with it; DestroyWindow on the stale handle then does nothing.
class CChildWindow {
public:
    CChildWindow() = default;
    explicit CChildWindow(HWND window);

    HWND Get() const { return m_window ? m_window->handle : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // This copy lets go of the window.
    void Reset() noexcept { m_window.reset(); }

private:
    struct Window {
        HWND handle;
        explicit Window(HWND window) : handle(window) {}
        ~Window();
        Window(const Window&) = delete;
        Window& operator=(const Window&) = delete;
    };
    std::shared_ptr<Window> m_window;
};

// A paint of a window between BeginPaint and EndPaint; ending it validates the window.
class CPaintScope {
public:
    explicit CPaintScope(HWND window);
    ~CPaintScope();
    CPaintScope(const CPaintScope&) = delete;
    CPaintScope& operator=(const CPaintScope&) = delete;

    HDC Dc() const { return m_dc; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint;
    HDC m_dc;
};

// A window's device context from GetDC, given back with ReleaseDC.
class CWindowDC {
public:
    explicit CWindowDC(HWND window);
    ~CWindowDC();
    CWindowDC(const CWindowDC&) = delete;
    CWindowDC& operator=(const CWindowDC&) = delete;

    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};
