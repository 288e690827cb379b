#include "decoder/Decoder.h"

#include <windows.h>

#include "common/Cipher.h"
#include "common/ConsoleText.h"
#include "common/Files.h"
#include "common/Handles.h"
#include "common/WholeFile.h"
#include "common/TextEncoding.h"

std::string DecipherToUtf8(const std::string& encipheredBytes)
{
    return TextToUtf8(DecipherUtf16Bytes(encipheredBytes), true);
}

void DecipherFile(const std::wstring& inputPath, const std::wstring& outputPath)
{
    // The input stays open while the output is made, and shares no writing, so that one
    // file named as both is refused by the system before anything is written. Others may
    // still read it, or replace it by a new version as a session's save does.
    const CFileHandle input = OpenToRead(inputPath, FILE_SHARE_READ | FILE_SHARE_DELETE);
    const std::string utf8 = DecipherToUtf8(ReadAllBytes(input.Get()));

    CFileHandle output(
        CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0, nullptr));
    CheckLastError(output.IsValid());
    WriteAllBytes(output.Get(), utf8.data(), static_cast<DWORD>(utf8.size()));
}

std::wstring FailureLine(const std::wstring& inputPath, const std::wstring& outputPath, const CError& error)
{
    return L"Scorepeek: cannot decipher \"" + inputPath + L"\" into \"" + outputPath + L"\": " + error.GetFullText() +
           L"\r\n";
}

DecoderStatus RunDecoder(const std::vector<std::wstring>& arguments)
{
    if (arguments.size() < 3) {
        WriteStandardText(STD_OUTPUT_HANDLE, std::wstring(kUsageText));
        return kUsageShown;
    }
    try {
        DecipherFile(arguments[1], arguments[2]);
    } catch (const CError& error) {
        WriteStandardText(STD_ERROR_HANDLE, FailureLine(arguments[1], arguments[2], error));
        return kDecodingFailed;
    }
    return kDecoded;
}
