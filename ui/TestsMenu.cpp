#include "ui/TestsMenu.h"

#include "common/ErrorBox.h"
#include "common/Handles.h"
#include "model/ProcessObjects.h"
#include "ui/Resource.h"

namespace {

// A text item of a menu; the text must outlive the item's insertion.
MENUITEMINFOW TextItem(UINT mask, std::wstring& text)
{
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STRING | mask;
    item.fType = MFT_STRING;
    item.dwTypeData = text.data();
    item.cch = static_cast<UINT>(text.size());
    return item;
}

void AppendTestItem(HMENU popup, UINT id, std::wstring& name)
{
    MENUITEMINFOW item = TextItem(MIIM_ID, name);
    item.wID = id;
    // Inserted by command before item 0, which no test item has: so it goes last.
    CheckLastError(InsertMenuItemW(popup, 0, FALSE, &item) != FALSE);
}

// An empty popup opens as a sliver that says nothing; this item says why it is empty. It
// is disabled, so it sends no command.
void AppendNoTestsItem(HMENU popup)
{
    std::wstring text = L"(нет тестов)";
    MENUITEMINFOW item = TextItem(MIIM_STATE, text);
    item.fState = MFS_DISABLED;
    CheckLastError(InsertMenuItemW(popup, 0, TRUE, &item) != FALSE);
}

void FillTestsPopup(HMENU popup)
{
    std::wstring name;
    UINT id = IDM_TESTS + 1;
    for (bool found = g_catalogue.GetFirst(name); found; found = g_catalogue.GetNext(name))
        AppendTestItem(popup, id++, name);
    if (id == IDM_TESTS + 1)
        AppendNoTestsItem(popup);
}

void AttachTestsPopup(HMENU filePopup, CMenuHandle& popup)
{
    std::wstring text = L"Тесты";
    MENUITEMINFOW item = TextItem(MIIM_SUBMENU | MIIM_ID, text);
    item.wID = IDM_TESTS;
    item.hSubMenu = popup.Get();
    CheckLastError(InsertMenuItemW(filePopup, 0, TRUE, &item) != FALSE);
    popup.HandOver();
}

}  // namespace

std::wstring TestsMenuFailureText(const CError& error)
{
    return ComposeFailureText(L"Не загрузить меню \"Тесты\"", error);
}

void BuildTestsMenu(HWND window)
{
    try {
        const HMENU menuBar = GetMenu(window);
        if (!menuBar)
            return;
        g_catalogue.Refresh();
        CMenuHandle popup(CreateMenu());
        CheckLastError(popup.Get() != nullptr);
        FillTestsPopup(popup.Get());
        AttachTestsPopup(GetSubMenu(menuBar, 0), popup);
    } catch (const CError& error) {
        ShowErrorBox(TestsMenuFailureText(error));
    }
}
