#include "host/ErrorText.h"

#include "Owner.h"
#include "Text.h"

namespace host {

std::string ErrorText(DWORD error) {
    vk::Owner<LPWSTR, &LocalFree> buffer;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(buffer.put()), 0, nullptr);
    std::optional<std::string> text = length ? text::Utf8(std::wstring_view(buffer.get(), length)) : std::nullopt;
    if (!text) return "Error " + std::to_string(error) + ".";
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r' || text->back() == ' ')) text->pop_back();
    return *text;
}

}  // namespace host
