// Owners of COM interface references, BSTRs and VARIANTs.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <new>
#include <string>
#include <utility>

#include "common/LiveCounts.h"

// A counted reference: copies add a reference, destruction releases its own.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : m_ptr(other.m_ptr) { AddRef(); }
    ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }

    void Reset()
    {
        if (!m_ptr)
            return;
        std::exchange(m_ptr, nullptr)->Release();
        CountReleased(Owned::ComReference);
    }

    class OutParameter;
    // For an out-parameter: the earlier reference is released at once, and the one the
    // call brings is owned and counted when the proxy dies at the end of the statement.
    OutParameter Put();

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    void AddRef()
    {
        if (!m_ptr)
            return;
        m_ptr->AddRef();
        CountAcquired(Owned::ComReference);
    }

    T* m_ptr = nullptr;
};

// What Put hands to the call: it converts to the T** or void** the call asks for, and
// adopts whatever the call left there when it is destroyed, on failure too.
template <class T>
class ComPtr<T>::OutParameter {
public:
    explicit OutParameter(ComPtr& holder) : m_holder(holder) {}
    ~OutParameter()
    {
        if (m_holder.m_ptr)
            CountAcquired(Owned::ComReference);
    }
    OutParameter(const OutParameter&) = delete;
    OutParameter& operator=(const OutParameter&) = delete;

    operator T**() const { return &m_holder.m_ptr; }
    operator void**() const { return reinterpret_cast<void**>(&m_holder.m_ptr); }

private:
    ComPtr& m_holder;
};

template <class T>
typename ComPtr<T>::OutParameter ComPtr<T>::Put()
{
    Reset();
    return OutParameter(*this);
}

class CBstr {
public:
    CBstr() = default;
    explicit CBstr(const std::wstring& text) : m_bstr(SysAllocString(text.c_str()))
    {
        if (!m_bstr)
            throw std::bad_alloc();
    }
    // A string of `length` code units, not yet written, for the caller to fill through Data().
    static CBstr OfLength(UINT length)
    {
        CBstr made;
        made.m_bstr = SysAllocStringLen(nullptr, length);
        if (!made.m_bstr)
            throw std::bad_alloc();
        return made;
    }
    ~CBstr() { SysFreeString(m_bstr); }
    CBstr(CBstr&& other) noexcept : m_bstr(std::exchange(other.m_bstr, nullptr)) {}
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;

    BSTR Get() const { return m_bstr; }
    wchar_t* Data() { return m_bstr; }
    UINT Length() const { return SysStringLen(m_bstr); }
    // Keeps the first `length` code units, which must be at most Length(), copied into a
    // string of their own: the reallocating calls are not documented to take their source
    // from the string they replace.
    void Truncate(UINT length)
    {
        const BSTR kept = SysAllocStringLen(m_bstr, length);
        if (!kept)
            throw std::bad_alloc();
        SysFreeString(std::exchange(m_bstr, kept));
    }
    BSTR* Receive()
    {
        SysFreeString(std::exchange(m_bstr, nullptr));
        return &m_bstr;
    }
    std::wstring Text() const { return m_bstr ? std::wstring(m_bstr, SysStringLen(m_bstr)) : std::wstring(); }

private:
    BSTR m_bstr = nullptr;
};

class CVariant {
public:
    CVariant() { VariantInit(&m_value); }
    ~CVariant() { VariantClear(&m_value); }
    CVariant(const CVariant&) = delete;
    CVariant& operator=(const CVariant&) = delete;

    VARIANT* Get() { return &m_value; }
    const VARIANT& Value() const { return m_value; }

private:
    VARIANT m_value;
};
