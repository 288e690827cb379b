/*
 * Turns failures into CError objects that carry a finished message. The checks pick the code, the
 * constructor that takes a code passes it to BuildMessage, and that asks the system for a text and
 * leaves the wording to ComposeErrorMessage. Refuse skips the lookup, since its sentence is
 * already the message.
 */
#include "common/Error.h"

#include "common/Handles.h"
#include "common/Numbers.h"

namespace {

// The system allocates the buffer, and the width mask keeps the text's own line breaks out, so it
// fits into one sentence.
constexpr DWORD kFormatFlags =
    FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK;

std::wstring Hex(std::uint32_t value) { return IntToText(static_cast<std::int32_t>(value), 16); }

}  // namespace

std::wstring ComposeErrorMessage(std::uint32_t code, const std::wstring* systemText,
                                 std::uint32_t lookupError)
{
    // A system text wins, whatever lookupError holds.
    if (systemText)
        return L"Error: 0x" + Hex(code) + L" Description: " + *systemText;
    if (lookupError != 0)
        return L"Cannot found message for error: 0x" + Hex(code) + L" due to error: 0x" + Hex(lookupError);
    return L"No message found for error: 0x" + Hex(code);
}

CError::CError(std::wstring message, std::wstring source)
    : m_code(0), m_message(std::move(message)), m_source(std::move(source))
{
}

CError::CError(std::uint32_t code, std::wstring source)
    : m_code(code), m_message(BuildMessage(code)), m_source(std::move(source))
{
}

CError::CError(std::uint32_t code) : CError(code, std::wstring()) {}

std::wstring CError::BuildMessage(std::uint32_t code)
{
    CLocalText text;
    const DWORD length = FormatMessageW(kFormatFlags, nullptr, code, LANG_USER_DEFAULT,
                                        reinterpret_cast<wchar_t*>(text.Receive()), 0, nullptr);
    if (length != 0) {
        const std::wstring systemText = text.Get();
        return ComposeErrorMessage(code, &systemText, 0);
    }
    // The lookup's own error is read here while `text` still exists, so freeing it cannot change
    // the value first.
    return ComposeErrorMessage(code, nullptr, GetLastError());
}

std::wstring CError::GetFullText() const
{
    if (m_source.empty())
        return m_message;
    return m_message + L" (Source: " + m_source + L")";
}

void Refuse(const std::wstring& sentence) { throw CError(sentence, std::wstring()); }

bool CheckLastError::Check(bool succeeded) const
{
    // The last error is read only now, so a caller must make no other system call between the
    // failing one and this check.
    if (!succeeded)
        throw CError(GetLastError());
    return succeeded;
}

HRESULT CheckHResult::Check(HRESULT result) const
{
    // Anything but S_OK raises, success codes such as S_FALSE (1) included. Calls that may validly
    // return those need a different test.
    if (result != S_OK)
        throw CError(static_cast<std::uint32_t>(result));
    return result;
}

bool CheckArg::Check(bool valid) const
{
    if (!valid)
        throw CError(static_cast<std::uint32_t>(E_INVALIDARG));
    return valid;
}

bool CheckState::Check(bool valid) const
{
    if (!valid)
        throw CError(static_cast<std::uint32_t>(E_FAIL));
    return valid;
}
