#pragma once
// What every host call hands back: its value, or the Windows error code that
// stopped it (for a shell or COM call, its HRESULT). An unread result does not compile; a caller with no use for one
// says so where it calls, with std::ignore.
#include <windows.h>

#include <optional>
#include <tuple>  // std::ignore, for the results a caller has no use for
#include <utility>

namespace host {

struct Nothing {};

template <typename T = Nothing>
class [[nodiscard]] Result {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a call returns its value plainly.
    Result(T value) : value_(std::move(value)) {}
    // A failure always carries a code, ERROR_GEN_FAILURE when the system gave none.
    static Result Failed(DWORD error) {
        Result r;
        r.error_ = error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE;
        return r;
    }

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }
    // ERROR_SUCCESS exactly when there is a value.
    DWORD error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    DWORD error_ = ERROR_SUCCESS;
};

// A call that hands back nothing but whether it worked.
using Done = Result<>;

inline Done FromStatus(LONG status) {
    return status == ERROR_SUCCESS ? Done(Nothing{}) : Done::Failed(static_cast<DWORD>(status));
}
inline Done FromBool(BOOL ok) { return ok ? Done(Nothing{}) : Done::Failed(GetLastError()); }

}  // namespace host
