#include "screen/ScreenDpi.h"

#include <list>

#include "common/Error.h"
#include "common/Handles.h"
#include "common/SystemFunction.h"
#include "model/ScreenLayout.h"

namespace {

// The stock fonts' cell height at 96 DPI, which the fonts of other DPIs are scaled from.
constexpr int kFontHeightAt96 = 16;

// Fonts every Windows since XP has, with Cyrillic letters.
constexpr wchar_t kFixedFace[] = L"Lucida Console";
constexpr wchar_t kCaptionFace[] = L"Tahoma";

HGDIOBJ CreateScreenFont(int dpi, int weight, DWORD pitchAndFamily, const wchar_t* face)
{
    const HFONT font = CreateFontW(ScaleToDpi(kFontHeightAt96, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   pitchAndFamily, face);
    CheckState(font != nullptr);
    return font;
}

// The stock system font is bold, and so are the captions at other DPIs.
struct DpiFonts {
    explicit DpiFonts(int fontsDpi)
        : dpi(fontsDpi),
          fixed(CreateScreenFont(fontsDpi, FW_NORMAL, FIXED_PITCH | FF_MODERN, kFixedFace)),
          caption(CreateScreenFont(fontsDpi, FW_BOLD, VARIABLE_PITCH | FF_SWISS, kCaptionFace))
    {
    }
    int dpi;
    CGdiObject fixed;
    CGdiObject caption;
};

// Kept while the program runs: buttons made at a DPI draw with its font.
const DpiFonts& FontsAt(int dpi)
{
    static std::list<DpiFonts> made;
    for (const DpiFonts& fonts : made) {
        if (fonts.dpi == dpi)
            return fonts;
    }
    return made.emplace_back(dpi);
}

// Back at 96 DPI a button is given no font again.
BOOL CALLBACK GiveChildCaptionFont(HWND child, LPARAM dpi) noexcept
{
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFontAt(static_cast<int>(dpi))), TRUE);
    return TRUE;
}

}  // namespace

int ScreenDpi(HWND window)
{
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = FindSystemFunction<DpiForWindow>(L"user32.dll", "GetDpiForWindow");
    if (dpiForWindow) {
        if (const UINT dpi = dpiForWindow(window))
            return static_cast<int>(dpi);
    }
    const CWindowDC dc(window);
    return GetDeviceCaps(dc.Get(), LOGPIXELSY);
}

ScreenFonts ScreenFontsAt(int dpi)
{
    if (dpi == kDefaultDpi)
        return DefaultScreenFonts();
    const DpiFonts& fonts = FontsAt(dpi);
    return {fonts.fixed.Get(), fonts.caption.Get()};
}

HGDIOBJ ControlFontAt(int dpi) { return dpi == kDefaultDpi ? nullptr : FontsAt(dpi).caption.Get(); }

HGDIOBJ FixedFontAt(int dpi) { return ScreenFontsAt(dpi).fixed; }

HGDIOBJ CaptionFontAt(int dpi) { return ScreenFontsAt(dpi).caption; }

void GiveCaptionFont(HWND button, int dpi)
{
    if (const HGDIOBJ font = ControlFontAt(dpi))
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void FollowDpiChange(HWND window, LPARAM suggestedRect)
{
    const RECT& rect = *reinterpret_cast<const RECT*>(suggestedRect);
    const int dpi = ScreenDpi(window);
    EnumChildWindows(window, GiveChildCaptionFont, dpi);
    CheckLastError(SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                SWP_NOZORDER | SWP_NOACTIVATE) != FALSE);
    InvalidateRect(window, nullptr, TRUE);
}
