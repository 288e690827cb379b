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

    // For out-parameters: the earlier reference is released, the new one is owned.
    T** Receive()
    {
        Reset();
        return &m_ptr;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // Call after the out-parameter was filled, to count the reference it brought.
    void Adopted()
    {
        if (m_ptr)
            CountAcquired(Owned::ComReference);
    }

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

// Fills an out-parameter through a holder and counts what it received.
template <class T, class Call>
HRESULT ReceiveInto(ComPtr<T>& holder, Call call)
{
    const HRESULT result = call(holder.Receive());
    holder.Adopted();
    return result;
}

class CBstr {
public:
    CBstr() = default;
    explicit CBstr(const std::wstring& text) : m_bstr(SysAllocString(text.c_str()))
    {
        if (!m_bstr)
            throw std::bad_alloc();
    }
    ~CBstr() { SysFreeString(m_bstr); }
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;

    BSTR Get() const { return m_bstr; }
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
