#include "Fonts.h"

#include "Owner.h"
#include "Text.h"

namespace vk {

namespace {

// Height in pixels of the ink of a capital H drawn in the font.
int InkHeight(HFONT font, int height) {
    const int size = height * 2 + 8;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size;
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const Bitmap bitmap(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return height;
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    const ScopedSelect selectBitmap(dc.get(), bitmap.get());
    const ScopedSelect selectFont(dc.get(), font);
    SetTextColor(dc.get(), RGB(255, 255, 255));
    SetBkMode(dc.get(), TRANSPARENT);
    TextOutW(dc.get(), 4, 4, L"H", 1);
    GdiFlush();
    const auto* px = static_cast<const DWORD*>(bits);
    int top = -1, bottom = -1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (px[y * size + x] & 0xFFFFFF) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace

HFONT CreateUiFont(const std::string& face, int height) {
    auto create = [height](const std::string& name, BYTE charset) {
        return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, text::Wide(name).c_str());
    };
    // The system's own charset: a bitmap face comes in one file per code page.
    Font font(create(face, DEFAULT_CHARSET));
    // A bitmap face has a few sizes only and draws small letters at any other:
    // where the ink of an "H" falls short, take the scalable sans serif instead.
    // It maps every character through Unicode whatever the charset asked; asking
    // for the Western one keeps a system without the face (Wine under code page
    // 932) from putting in a font of its own charset that has no Latin letters.
    if (InkHeight(font.get(), height) < height / 2) font.reset(create("Microsoft Sans Serif", ANSI_CHARSET));
    return font.release();
}

}  // namespace vk
