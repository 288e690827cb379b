#include "decoder/Decoder.h"

#include <windows.h>

#include "common/Cipher.h"
#include "common/ConsoleText.h"
#include "common/Handles.h"
#include "common/SafeFile.h"
#include "common/TextEncoding.h"

std::string DecipherToUtf8(const std::string& encipheredBytes)
{
    std::wstring text(encipheredBytes.size() / 2, L'\0');
    encipheredBytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
    DecipherText(text);
    return TextToUtf8(text, true);
}

void DecipherFile(const std::wstring& inputPath, const std::wstring& outputPath)
{
    // The input stays open while the output is made, so that one file named as both is
    // refused by the system before anything is written.
    CFileHandle input(
        CreateFileW(inputPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    CheckLastError(input.IsValid());
    const std::string utf8 = DecipherToUtf8(ReadAllBytes(input.Get()));

    CFileHandle output(
        CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0, nullptr));
    CheckLastError(output.IsValid());
    WriteAllBytes(output.Get(), utf8.data(), static_cast<DWORD>(utf8.size()));
}

std::wstring FailureLine(const std::wstring& inputPath, const std::wstring& outputPath, const CError& error)
{
    return L"Scorepeek: cannot decipher \"" + inputPath + L"\" into \"" + outputPath + L"\": " + error.GetFullText();
}

DecoderStatus RunDecoder(const std::vector<std::wstring>& arguments)
{
    if (arguments.size() < 3) {
        WriteStandardText(STD_OUTPUT_HANDLE, std::wstring(kUsageText));
        return DecoderStatus::UsageShown;
    }
    try {
        DecipherFile(arguments[1], arguments[2]);
    } catch (const CError& error) {
        WriteStandardLine(STD_ERROR_HANDLE, FailureLine(arguments[1], arguments[2], error));
        return DecoderStatus::DecodingFailed;
    }
    return DecoderStatus::Decoded;
}
