// The one error type of the programs and the four checks that raise it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class CError {
public:
    // An error whose message the raiser composed itself; its code is 0.
    CError(std::wstring message, std::wstring source);
    // An error for a system or COM code; the message is composed at once.
    CError(std::uint32_t code, std::wstring source);
    explicit CError(std::uint32_t code);

    std::wstring GetFullText() const;

    std::uint32_t Code() const { return m_code; }
    const std::wstring& Message() const { return m_message; }
    const std::wstring& Source() const { return m_source; }

private:
    static std::wstring BuildMessage(std::uint32_t code);

    std::uint32_t m_code;
    std::wstring m_message;
    std::wstring m_source;
};

// Raises an error whose message is the sentence given, for the user to read; its code is 0.
[[noreturn]] void Refuse(const std::wstring& sentence);

// The message for a code, from the system's text for it; when the system had none,
// from the error of that failed lookup (0 when there was none).
std::wstring ComposeErrorMessage(std::uint32_t code, const std::wstring* systemText,
                                 std::uint32_t lookupError);

// Each check tests the value it is made from; a kept instance tests later values with
// Check, which hands a passing value back.
class CheckLastError {
public:
    explicit CheckLastError(bool succeeded) { Check(succeeded); }
    bool Check(bool succeeded) const;
};

class CheckHResult {
public:
    explicit CheckHResult(HRESULT result) { Check(result); }
    HRESULT Check(HRESULT result) const;
};

class CheckArg {
public:
    explicit CheckArg(bool valid) { Check(valid); }
    bool Check(bool valid) const;
};

class CheckState {
public:
    explicit CheckState(bool valid) { Check(valid); }
    bool Check(bool valid) const;
};
