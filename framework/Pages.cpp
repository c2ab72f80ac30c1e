#include "Controls.h"

#include <commctrl.h>

#include <algorithm>

#include "Exception.h"
#include "Form.h"
#include "FormBuilder.h"
#include "Text.h"

namespace vk {

namespace {
constexpr wchar_t kPageClass[] = L"VaskelPage";
}  // namespace

// Hidden until its page control shows it.
CreateArgs Page::Creating(PropReader&, bool) {
    static const bool registered = [] {
        WNDCLASSEXW pc{};
        pc.cbSize = sizeof pc;
        pc.lpfnWndProc = DefWindowProcW;
        pc.hInstance = GetModuleHandleW(nullptr);
        pc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        pc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        pc.lpszClassName = kPageClass;
        return RegisterClassExW(&pc) != 0;
    }();
    (void)registered;
    return {kPageClass, 0, WS_EX_CONTROLPARENT, true};
}

CreateArgs PageControl::Creating(PropReader& props, bool) {
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (props.Text("style").value_or("") == "flatbuttons") style |= TCS_BUTTONS | TCS_FLATBUTTONS;
    if (props.Bool("tabstop").value_or(true)) style |= WS_TABSTOP;
    first_ = props.Text("active");
    return {WC_TABCONTROLW, style, WS_EX_CONTROLPARENT, true};
}

void PageControl::Created() {
    for (size_t i = 0; i < pages_.size(); ++i) {
        std::wstring caption = text::Wide(pages_[i]->caption_);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(hwnd_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

RECT PageControl::PageArea() const {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    return rc;
}

void PageControl::PlacePage(const Page& page) const {
    HWND after = HWND_TOP;
    for (const Page* p : pages_) {
        if (p == &page) break;
        if (p->hwnd_) after = p->hwnd_;
    }
    SetWindowPos(page.hwnd_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void PageControl::LayoutPages() {
    const RECT rc = PageArea();
    for (Page* p : pages_)
        if (p->hwnd_)
            SetWindowPos(p->hwnd_, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

// Before the control's window exists the page is only remembered: it is the one
// made and shown when the window comes.
void PageControl::SetActivePage(Page* page) {
    if (page == active_ || std::find(pages_.begin(), pages_.end(), page) == pages_.end()) return;
    Page* old = active_;
    active_ = page;
    if (hwnd_) Switch(old, page);
}

void PageControl::Switch(Page* old, Page* page) {
    const auto index = std::find(pages_.begin(), pages_.end(), page) - pages_.begin();
    SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Show the new page before hiding the old one, so the focus has somewhere to stay.
    ShowPage(page);
    if (old && old->hwnd_) {
        HWND focus = GetFocus();
        if (focus && (focus == old->hwnd_ || IsChild(old->hwnd_, focus))) ::SetFocus(GetParent(hwnd_));
        ShowWindow(old->hwnd_, SW_HIDE);
    }
}

void PageControl::ShowPage(Page* page) {
    if (!page->made_) FormBuilder(*form_).MakePage(*page);
    ShowWindow(page->hwnd_, SW_SHOW);
}

bool PageControl::SelectNextPage(bool forward) {
    if (pages_.empty() || !Fire("Changing")) return false;
    // The handler may change the pages: they are counted after it.
    const size_t n = pages_.size();
    if (n == 0) return false;
    size_t cur = 0;
    for (size_t i = 0; i < n; ++i)
        if (pages_[i] == active_) cur = i;
    SetActivePage(pages_[(cur + (forward ? 1 : n - 1)) % n]);
    return true;
}

bool PageControl::OnNotify(NMHDR* hdr, LRESULT& result) {
    if (hdr->code == TCN_SELCHANGING) {
        result = Fire("Changing") ? FALSE : TRUE;  // TRUE refuses the change
        return true;
    }
    if (hdr->code == TCN_SELCHANGE) {
        int i = static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
        if (i >= 0 && i < static_cast<int>(pages_.size())) {
            Page* p = pages_[i];
            active_ = nullptr;
            ShowPage(p);
            for (Page* q : pages_)
                if (q != p && q->hwnd_) ShowWindow(q->hwnd_, SW_HIDE);
            active_ = p;
        }
        result = 0;
        return true;
    }
    return false;
}

}  // namespace vk
