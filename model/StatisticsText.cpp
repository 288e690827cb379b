#include "model/StatisticsText.h"

#include <algorithm>
#include <string_view>

#include "common/ErrorBox.h"
#include "common/PathRules.h"
#include "common/Numbers.h"

namespace {

constexpr std::wstring_view kForbiddenNameCharacters = L"\\/:*?\"<>|";

std::wstring Decimal(std::int32_t value) { return IntToText(value, 10); }

std::wstring TestOpeningLine(const std::wstring& name, std::int32_t questionNumber)
{
    return L"\t<Test Name=\"" + EscapeAttributeValue(name) + L"\" QuestionNumber=\"" + Decimal(questionNumber) +
           L"\">\r\n";
}

std::wstring TryLine(const TryRecord& record)
{
    return L"\t\t<Try RightAnswers=\"" + Decimal(record.rightAnswers) + L"\" />\r\n";
}

std::int32_t QuestionNumberOf(const QuestionNumbersMap& questionNumbers, const std::wstring& name)
{
    const auto entry = questionNumbers.find(name);
    return entry == questionNumbers.end() ? 0 : entry->second;
}

// Characters a file name cannot hold, and control characters.
bool IsForbiddenCharacter(wchar_t character)
{
    return character < 32 || kForbiddenNameCharacters.find(character) != std::wstring_view::npos;
}

}  // namespace

std::wstring ComposeStatisticsText(const TriesMap& tries,
                                   const QuestionNumbersMap& questionNumbers)
{
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Statistics>\r\n";
    for (const auto& [name, records] : tries) {
        text += TestOpeningLine(name, QuestionNumberOf(questionNumbers, name));
        for (const TryRecord& record : records)
            text += TryLine(record);
        text += L"\t</Test>\r\n";
    }
    text += L"</Statistics>\r\n";
    return text;
}

bool IsValidUserName(const std::wstring& name)
{
    return std::none_of(name.begin(), name.end(), IsForbiddenCharacter) && !IsReservedDeviceName(name);
}

std::wstring UnreadableFileName(const std::wstring& path, int attempt)
{
    const std::wstring aside = path + L".unreadable";
    return attempt == 1 ? aside : aside + L"-" + Decimal(attempt);
}

std::wstring LoadFailureText(const std::wstring& path, const CError& error)
{
    return ComposeFileFailureText(L"Не удается загрузить данные пользователя из файла", path, error);
}

std::wstring SaveFailureText(const std::wstring& path, const CError& error)
{
    return ComposeFileFailureText(L"Не удается сохранить данные пользователя в файл", path, error);
}
