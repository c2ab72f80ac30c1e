#include "Text.h"

#include <gtest/gtest.h>

namespace {

using text::Utf8;
using text::Wide;

TEST(Conversion, EveryScriptGoesThereAndBackUnchanged) {
    for (const std::string s : {"C:\\Προγράμματα\\Vaskel", "D:\\データ\\表", "C:\\Users\\Łukasz",
                                "Documentação de Ajuda", "E:\\📁 pasta", "C:\\Vaskel", ""})
        EXPECT_EQ(Utf8(Wide(s)), s) << s;
    EXPECT_EQ(Wide("Ł"), L"\x0141");
    EXPECT_EQ(Wide("📁"), L"\xD83D\xDCC1");  // one character, two UTF-16 units
}

TEST(Conversion, NothingIsEverPutInForACharacterThatDoesNotConvert) {
    // Half a surrogate pair: UTF-8 has no form for it, and no replacement is made.
    EXPECT_EQ(Utf8(L"C:\\a\xD800"), std::nullopt);
    EXPECT_EQ(Utf8(L"\xDC01z"), std::nullopt);
    // Bytes that are not UTF-8 (a Windows-1252 "ç") name nothing.
    EXPECT_EQ(Wide("Documenta\xE7\xE3o"), L"");
    EXPECT_EQ(Wide("\xC0\xAF"), L"");  // an overlong "/"
}

TEST(Names, CaseAsideButNeverALookAlike) {
    EXPECT_TRUE(text::SameName("C:\\Users\\ŁUKASZ", "c:\\users\\łukasz"));
    EXPECT_TRUE(text::SameName("ΠΡΟΓΡΆΜΜΑΤΑ", "προγράμματα"));
    EXPECT_FALSE(text::SameName("Łukasz", "Lukasz"));
    EXPECT_FALSE(text::SameName("Ｖａｓｋｅｌ", "Vaskel"));  // full-width letters
    EXPECT_FALSE(text::SameName("C:\\Vaskel", "C:\\Vaskel\\"));
    EXPECT_FALSE(text::SameName("C:\\a\xE7", "C:\\a\xE7\xE3"));  // no UTF-8: only the same bytes match
    EXPECT_TRUE(text::StartsWithName("C:\\USERS\\Łukasz\\Desktop", "c:\\users\\ŁUKASZ\\"));
    EXPECT_FALSE(text::StartsWithName("C:\\Users\\Lukasz\\Desktop", "C:\\Users\\Łukasz\\"));
    EXPECT_FALSE(text::StartsWithName("C:\\", "C:\\Users"));
}

TEST(Buffers, GrowUntilTheAnswerFitsAndFailWithTheCall) {
    const std::wstring longer(1000, L'x');
    int calls = 0;
    const auto grown = text::Grown([&](wchar_t* buffer, DWORD size) -> DWORD {
        ++calls;
        if (size <= longer.size()) return static_cast<DWORD>(longer.size() + 1);
        longer.copy(buffer, longer.size());
        return static_cast<DWORD>(longer.size());
    });
    EXPECT_EQ(grown, longer);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(text::Grown([](wchar_t*, DWORD) -> DWORD { return 0; }), std::nullopt);
    // One that keeps asking for more is not believed.
    EXPECT_EQ(text::Grown([](wchar_t*, DWORD size) { return size * 2; }), std::nullopt);
    // A real one: the full form of a name far past MAX_PATH.
    const std::string deep = "C:\\" + std::string(300, 'd') + "\\Ωmega";
    EXPECT_EQ(text::GrownText([&](wchar_t* b, DWORD n) { return GetFullPathNameW(Wide(deep).c_str(), n, b, nullptr); }),
              deep);

    EXPECT_EQ(text::WrittenText(8,
                                [](wchar_t* b, DWORD) -> DWORD {
                                    b[0] = L'Ω';
                                    return 1;
                                }),
              "Ω");
    EXPECT_EQ(text::WrittenText(8, [](wchar_t*, DWORD) { return DWORD{0}; }), "");
    EXPECT_EQ(text::WrittenText(8, [](wchar_t*, DWORD) { return text::kNoText; }), std::nullopt);
}

TEST(PathCharacters, TrailingBackslashAddedOnlyWhenMissing) {
    EXPECT_EQ(text::WithTrailingBackslash("C:\\Vaskel"), "C:\\Vaskel\\");
    EXPECT_EQ(text::WithTrailingBackslash("C:\\Vaskel\\"), "C:\\Vaskel\\");
    EXPECT_EQ(text::WithTrailingBackslash("C:\\Vaskel\\\\"), "C:\\Vaskel\\\\");
    EXPECT_EQ(text::WithTrailingBackslash("C:"), "C:\\");
    EXPECT_EQ(text::WithTrailingBackslash(""), "\\");
    // In Shift-JIS "表" ended in the byte of a backslash; in UTF-8 no byte of another character is one.
    EXPECT_FALSE(text::EndsWithBackslash("D:\\データ表"));
    EXPECT_EQ(text::WithTrailingBackslash("D:\\データ表"), "D:\\データ表\\");
    EXPECT_FALSE(text::EndsWithBackslash(""));
    EXPECT_EQ(text::WithoutClosingBackslash("C:\\表\\"), "C:\\表");
    EXPECT_EQ(text::WithoutClosingBackslash("C:\\"), "C:\\");
}

TEST(PathCharacters, OneRuleForRootsSharesAndDoubledBackslashes) {
    EXPECT_EQ(text::ParentFolder("C:\\Vaskel\\lib"), "C:\\Vaskel");
    EXPECT_EQ(text::ParentFolder("C:\\Vaskel"), "C:\\");
    EXPECT_EQ(text::ParentFolder("C:\\"), "C:\\");
    EXPECT_EQ(text::ParentFolder("a:b"), "a:");
    EXPECT_EQ(text::ParentFolder("\\\\server\\share\\Vaskel"), "\\\\server\\share");
    EXPECT_EQ(text::ParentFolder("\\\\server"), "\\\\");
    EXPECT_EQ(text::ParentFolder("C:\\a\\\\b"), "C:\\a\\\\");
    EXPECT_EQ(text::ParentFolder("Vaskel"), "");
    EXPECT_EQ(text::ParentFolder("C:\\表\\lib"), "C:\\表");
    EXPECT_EQ(text::ParentOf("C:\\Vaskel\\lib"), "C:\\Vaskel\\");
    EXPECT_EQ(text::LastSeparator("Vaskel"), std::string::npos);
    EXPECT_EQ(text::LastName("C:\\Programs\\Documentação de Ajuda.lnk"), "Documentação de Ajuda.lnk");
    EXPECT_EQ(text::LastName("C:x"), "x");
}

}  // namespace
