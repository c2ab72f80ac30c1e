#pragma once
// Owns one reference to a COM interface.

#include <windows.h>
#include <unknwn.h>

#include <utility>

namespace host {

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }

    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

    // Out-parameter for CoCreateInstance / QueryInterface.
    void** put_void() {
        reset();
        return reinterpret_cast<void**>(&ptr_);
    }

    void reset() {
        if (ptr_ != nullptr) {
            ptr_->Release();
            ptr_ = nullptr;
        }
    }

private:
    T* ptr_ = nullptr;
};

// Initialises COM (single-threaded, as the shell's dialogs and extensions
// require, without OLE1 DDE) on this thread for the guard's lifetime;
// uninitialises only when the initialisation counted, so a failed one
// unbalances nothing.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool ok() const { return SUCCEEDED(result_); }
    HRESULT status() const { return result_; }

private:
    HRESULT result_;
};

}  // namespace host
