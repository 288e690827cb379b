/*
 * Sorts a failed read into one of five troubles and gives each its Russian sentence. The error
 * code is judged first, then the deciphered text by plain substring search, without parsing; what
 * fits no narrower case is Damaged.
 */
#include "gradebook/FileTrouble.h"

#include <windows.h>

#include "model/StatisticsNames.h"

namespace {

bool IsCode(std::uint32_t code, DWORD systemError)
{
    // The code may come bare or wrapped as an HRESULT: access denied matches as 5 and as
    // 0x80070005.
    return code == systemError || code == static_cast<std::uint32_t>(HRESULT_FROM_WIN32(systemError));
}

bool Holds(const std::wstring& text, std::wstring_view piece) { return text.find(piece) != std::wstring::npos; }

}  // namespace

FileTrouble TroubleOf(std::uint32_t code, const std::optional<std::wstring>& text)
{
    // Tested before the text: a held file may yield none, and would otherwise be told as Damaged.
    if (IsCode(code, ERROR_SHARING_VIOLATION) || IsCode(code, ERROR_LOCK_VIOLATION))
        return FileTrouble::HeldByAnotherProgram;
    if (IsCode(code, ERROR_ACCESS_DENIED))
        return FileTrouble::NoAccess;
    if (!text)
        return FileTrouble::Damaged;
    // Every statistics file holds its root's start near its beginning and its end last:
    // a write that stopped part-way leaves the one without the other.
    const std::wstring start = std::wstring(L"<") + kStatisticsElement;
    // The start is sought without its ">", so attributes may follow the name; the end must be
    // whole.
    const std::wstring end = std::wstring(L"</") + kStatisticsElement + L">";
    // Empty text counts as cut short, unlike absent text, which has already returned Damaged.
    if (text->empty() || (Holds(*text, start) && !Holds(*text, end)))
        return FileTrouble::CutShort;
    if (!Holds(*text, start))
        return FileTrouble::NotStatistics;
    // Both root tags are present here, so the fault lies elsewhere in the text.
    return FileTrouble::Damaged;
}

// The views are of string literals, so they stay valid after the call.
std::wstring_view TroubleText(FileTrouble trouble)
{
    switch (trouble) {
    case FileTrouble::HeldByAnotherProgram:
        return L"Файл занят другой программой: его открыли в другой программе или как раз записывает Examdesk. "
               L"Закройте ту программу или подождите и составьте журнал ещё раз";
    case FileTrouble::NoAccess:
        return L"Нет прав на чтение этого файла: попросите того, кто настраивал компьютеры, открыть к нему доступ";
    case FileTrouble::CutShort:
        return L"Файл обрывается на середине: его запись прервалась (выключили компьютер, вынули флешку "
               L"или пропала сеть). Результаты из него в журнал не вошли";
    case FileTrouble::NotStatistics:
        return L"Это не файл статистики Examdesk, хотя он и назван так же (.res)";
    case FileTrouble::Damaged:
        // Leaves the switch for the last return, which also answers a value outside the
        // enumeration.
        break;
    }
    return L"Файл повреждён: его содержимое не удаётся разобрать. Результаты из него в журнал не вошли";
}
