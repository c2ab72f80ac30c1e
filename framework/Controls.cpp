#include "Controls.h"

#include "Owner.h"

#include <commctrl.h>

#include <algorithm>

#include "Exception.h"
#include "Form.h"
#include "JpegPicture.h"
#include "Resources.h"
#include "Text.h"

namespace vk {

void Control::Attach(HWND hwnd) {
    hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Control* Control::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    // Only windows of this process carry our pointer.
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId()) return nullptr;
    return reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Once the window exists it holds the text, which the user may have changed. A
// text UTF-8 cannot hold reads as empty: nothing is ever made of half of it.
std::string Control::Text() const {
    if (!hwnd_) return caption_;
    const int n = GetWindowTextLengthW(hwnd_);
    return text::WrittenText(static_cast<DWORD>(n > 0 ? n : 0) + 1,
                             [&](wchar_t* buffer, DWORD size) {
                                 return static_cast<DWORD>(GetWindowTextW(hwnd_, buffer, static_cast<int>(size)));
                             })
        .value_or(std::string());
}

void Control::SetText(const std::string& text) {
    caption_ = text;
    if (hwnd_) SetWindowTextW(hwnd_, text::Wide(text).c_str());
}

bool Control::Enabled() const { return hwnd_ ? IsWindowEnabled(hwnd_) != FALSE : (create_.style & WS_DISABLED) == 0; }

void Control::SetEnabled(bool enabled) {
    create_.style = enabled ? create_.style & ~WS_DISABLED : create_.style | WS_DISABLED;
    if (!hwnd_) return;
    // A control disabled while it has the focus would leave the keyboard nowhere:
    // the focus moves on to the next control first, as Tab would move it.
    if (!enabled && GetFocus() == hwnd_) {
        HWND root = GetAncestor(hwnd_, GA_ROOT);
        HWND next = GetNextDlgTabItem(root, hwnd_, FALSE);
        if (next && next != hwnd_) ::SetFocus(next);
    }
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

bool Control::Visible() const { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }

void Control::SetFocus() {
    if (hwnd_) ::SetFocus(hwnd_);
}

bool Control::Fire(const std::string& event) {
    auto it = events_.find(event);
    if (it == events_.end() || !it->second) return true;
    EventArgs args;
    args.Sender = this;
    it->second(args);
    return args.Allow;
}

HBRUSH Control::ColorBrush(HDC dc) {
    if (textColor_ != CLR_INVALID) SetTextColor(dc, textColor_);
    if (backColor_ == CLR_NONE) {
        SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    COLORREF back = backColor_ == CLR_INVALID ? GetSysColor(COLOR_BTNFACE) : backColor_;
    SetBkColor(dc, back);
    if (!backBrush_) backBrush_ = form_->Brush(back);
    return backBrush_;
}

void Button::OnCommand(int code) {
    if (code == BN_CLICKED) Fire("Click");
}

void Button::Click() { Fire("Click"); }

bool CheckBox::Checked() const { return hwnd_ ? SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED : checked_; }

void CheckBox::SetChecked(bool checked) {
    if (Checked() == checked) return;
    checked_ = checked;
    if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Fire("Click");
}

bool RadioButton::Checked() const { return hwnd_ ? SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED : checked_; }

void RadioButton::Check(bool checked) {
    checked_ = checked;
    if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioButton::SetChecked(bool checked) {
    if (!checked) {
        Check(false);
        return;
    }
    // The group: the radio buttons among this button's siblings, in layout order,
    // between two group starts. Siblings share a page, so all or none have windows.
    const auto& all = form_->Controls();
    const auto self = std::find_if(all.begin(), all.end(), [this](const auto& c) { return c.get() == this; });
    auto first = self;
    while (first != all.begin() && !((*first)->Parent() == parent_ && (*first)->StartsGroup())) --first;
    for (auto it = first; it != all.end(); ++it) {
        if ((*it)->Parent() != parent_) continue;
        if (it != first && (*it)->StartsGroup()) break;
        if (auto* radio = dynamic_cast<RadioButton*>(it->get()); radio && radio != this) radio->Check(false);
    }
    const bool was = Checked();
    Check(true);
    if (!was) Fire("Click");
}

void RadioButton::OnCommand(int code) {
    // An auto radio button has checked itself by the time the click arrives.
    if (code == BN_CLICKED && Checked()) Fire("Click");
}

void Label::SetText(const std::string& text) {
    Control::SetText(text);
    // Without a window there is nothing to measure yet: Created() sizes it.
    if (!AutoSize || !hwnd_) return;
    SIZE size{};
    {
        const WindowDc dc(hwnd_);
        const ScopedSelect font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
        const std::wstring wide = text::Wide(text);
        GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    }
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Bevel::OnDrawItem(const DRAWITEMSTRUCT& item) {
    RECT rc = item.rcItem;
    FillRect(item.hDC, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(item.hDC, &rc, EDGE_ETCHED, BF_TOP);
    return true;
}

void Image::SetPicture(HBITMAP bitmap) {
    given_ = true;
    Put(bitmap);
}

void Image::Put(HBITMAP bitmap) {
    if (hwnd_) {
        // The control hands back what it showed, which may be a copy it made of ours.
        HBITMAP old = reinterpret_cast<HBITMAP>(
            SendMessageW(hwnd_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
        if (old && old != bitmap && old != bitmap_.get()) DeleteObject(old);
    }
    if (bitmap_.get() != bitmap) bitmap_.reset(bitmap);
}

int ProgressBar::Position() const {
    return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, PBM_GETPOS, 0, 0)) : position_;
}

void ProgressBar::SetPosition(int position) {
    // As the bar itself does: a position outside the range is taken to its nearer end.
    position_ = std::clamp(position, min_, max_);
    if (hwnd_) SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

// How each kind is made. Every child window is visible; WS_GROUP starts a run
// of radio buttons and ends the one before.

CreateArgs Control::Creating(PropReader&, bool) { return {}; }

CreateArgs Button::Creating(PropReader&, bool) { return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP}; }

CreateArgs CheckBox::Creating(PropReader& props, bool) {
    checked_ = props.Bool("checked").value_or(false);
    return {WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP};
}

void CheckBox::Created() {
    if (checked_) SendMessageW(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
}

// Only the first of a run takes the focus by Tab; the arrows move within it.
CreateArgs RadioButton::Creating(PropReader& props, bool groupStart) {
    checked_ = props.Bool("checked").value_or(false);
    return {WC_BUTTONW, static_cast<DWORD>(BS_AUTORADIOBUTTON | (groupStart ? WS_TABSTOP : 0))};
}

void RadioButton::Created() {
    if (checked_) SendMessageW(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
}

CreateArgs Label::Creating(PropReader& props, bool) {
    AutoSize = props.Bool("autosize").value_or(false);
    return {WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX};
}

void Label::Created() {
    if (AutoSize) SetText(caption_);
}

CreateArgs StaticText::Creating(PropReader&, bool) { return {WC_STATICW, SS_LEFT | SS_NOPREFIX}; }

CreateArgs GroupBox::Creating(PropReader&, bool) { return {WC_BUTTONW, BS_GROUPBOX, WS_EX_CONTROLPARENT, true}; }

// The etched-line style would shrink the box to the line: it is drawn here instead.
CreateArgs Bevel::Creating(PropReader& props, bool) {
    if (props.Text("shape").value_or("topline") != "topline") throw Exception("a bevel draws its top line only");
    return {WC_STATICW, SS_OWNERDRAW};
}

CreateArgs Edit::Creating(PropReader&, bool) { return {WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE}; }

CreateArgs Memo::Creating(PropReader& props, bool) {
    DWORD style = ES_MULTILINE | WS_TABSTOP;
    if (props.Bool("readonly").value_or(false)) style |= ES_READONLY;
    const std::string bars = props.Text("scrollbars").value_or("none");
    if (bars == "vertical" || bars == "both") style |= WS_VSCROLL;
    if (bars == "both") style |= WS_HSCROLL | ES_AUTOHSCROLL;
    return {WC_EDITW, style, WS_EX_CLIENTEDGE};
}

CreateArgs ScrollBox::Creating(PropReader&, bool) {
    return {WC_STATICW, WS_CLIPCHILDREN, WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, true};
}

CreateArgs Image::Creating(PropReader& props, bool) {
    picture_ = props.Text("picture").value_or("");
    return {WC_STATICW, SS_BITMAP};
}

void Image::Created() {
    if (given_) {
        if (bitmap_) Put(bitmap_.get());  // given before the window existed
        return;
    }
    if (picture_.empty()) return;
    const std::vector<unsigned char> bytes = LoadResourceBytes(picture_);
    Put(DecodeJpeg(bytes.data(), bytes.size()).release());
}

CreateArgs ProgressBar::Creating(PropReader& props, bool) {
    min_ = props.Int("min").value_or(0);
    max_ = props.Int("max").value_or(100);
    return {PROGRESS_CLASSW};
}

void ProgressBar::Created() {
    SendMessageW(hwnd_, PBM_SETRANGE32, min_, max_);
    SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

}  // namespace vk
