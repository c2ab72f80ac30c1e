#include "host/Registry.h"
#include "CallWatch.h"
#include "TestSupport.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

const std::string kScratch = "Software\\VaskelHostTest";

class Registry : public ::testing::Test {
protected:
    void SetUp() override { test::RawDeleteTree("VaskelHostTest"); }
    void TearDown() override { test::RawDeleteTree("VaskelHostTest"); }
};

TEST_F(Registry, CreateMakesMissingParentsInThe32BitViewWithKeyClass) {
    const host::Result<host::RegKey> absent = host::OpenKey(kScratch + "\\A\\B");
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    host::Result<host::RegKey> key = host::CreateKey(kScratch + "\\A\\B");
    ASSERT_TRUE(key);
    char keyClass[32] = "deadbeef";
    DWORD classLength = sizeof keyClass;
    ASSERT_EQ(RegQueryInfoKeyA(key->get(), keyClass, &classLength, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(keyClass, "REG_SZ");
    EXPECT_TRUE(test::RawExists("Software\\Wow6432Node\\VaskelHostTest\\A\\B", KEY_WOW64_64KEY));
    EXPECT_TRUE(host::OpenKey(kScratch + "\\A\\B"));
}

// Earlier versions wrote each text through the ANSI call, its length as the
// count; a text they could hold is stored now to the byte as they stored it.
TEST_F(Registry, TextValuesAreStoredAsTheAnsiCallStoredThem) {
    const host::Result<host::RegKey> key = host::CreateKey(kScratch);
    ASSERT_TRUE(key);
    test::Watch watch;
    ASSERT_TRUE(watch.ok());
    const std::pair<const char*, std::string> texts[] = {
        {"Version", "1.1"}, {"Empty", ""}, {"Long", std::string(300, 'x')}, {"Accents", "C:\\Programação\\Vaskel"}};
    for (const auto& [name, text] : texts) {
        EXPECT_TRUE(host::SetTextValue(key->get(), name, text)) << name;
        // The same text in the system's code page (1252 in the test prefix), as the earlier version wrote it.
        const std::wstring wide = text::Wide(text);
        std::string ansi(text.size(), '\0');
        BOOL lossy = FALSE;
        ansi.resize(WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                        ansi.data(), static_cast<int>(ansi.size()), nullptr, &lossy));
        ASSERT_FALSE(lossy) << name << ": the code page " << GetACP() << " cannot hold it";
        const std::string earlier = std::string("Earlier") + name;
        ASSERT_EQ(RegSetValueExA(key->get(), earlier.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(ansi.c_str()),
                                 static_cast<DWORD>(ansi.size())),
                  ERROR_SUCCESS);
        EXPECT_EQ(test::RawReadWide(kScratch, name), test::RawReadWide(kScratch, earlier.c_str())) << name;
    }
    EXPECT_EQ(watch.calls.setTypes, (std::vector<DWORD>(4, REG_SZ)));
    EXPECT_EQ(test::RawReadWide(kScratch, "Version").bytes, std::string("1\0.\0"
                                                                        "1\0\0\0",
                                                                        8));
    EXPECT_EQ(test::RawReadWide(kScratch, "Empty").bytes, "");
}

TEST_F(Registry, EachQueryUsesAFresh260CharacterBufferAndReadsOnlyText) {
    test::RawPlant(kScratch, "Long", REG_SZ, "123456789");
    test::RawPlant(kScratch, "Short", REG_SZ, "ab");
    test::RawPlant(kScratch, "Fits", REG_SZ, std::string(260, 'f'));
    test::RawPlant(kScratch, "TooLong", REG_SZ, std::string(300, 't'));
    test::RawPlant(kScratch, "Number", REG_DWORD, std::string("\1\0\0\0", 4));
    const host::Result<host::RegKey> key = host::OpenKey(kScratch);
    ASSERT_TRUE(key);
    // Greek, and half a surrogate pair, which no UTF-8 text can hold.
    ASSERT_TRUE(host::SetTextValue(key->get(), "Greek", "C:\\Προγράμματα"));
    const wchar_t broken[] = L"C:\\a\xD800";
    ASSERT_EQ(RegSetValueExW(key->get(), L"Broken", 0, REG_SZ, reinterpret_cast<const BYTE*>(broken), sizeof broken),
              ERROR_SUCCESS);
    test::Watch watch;
    const auto longer = host::QueryValueText(key->get(), "Long");
    const auto shorter = host::QueryValueText(key->get(), "Short");
    const auto fits = host::QueryValueText(key->get(), "Fits");
    const auto tooLong = host::QueryValueText(key->get(), "TooLong");
    const auto absent = host::QueryValueText(key->get(), "Absent");

    EXPECT_EQ(watch.calls.queryEntrySizes, std::vector<DWORD>(5, 520));
    ASSERT_TRUE(longer && shorter && fits);
    EXPECT_EQ(*longer, "123456789");
    EXPECT_EQ(*shorter, "ab");
    EXPECT_EQ(*fits, std::string(260, 'f'));
    EXPECT_EQ(tooLong.error(), static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(absent.error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // The terminator the writer stored is a character of the value too.
    EXPECT_EQ(host::QueryValueText(key->get(), "Greek").value_or("?"), std::string("C:\\Προγράμματα") + '\0');
    EXPECT_EQ(host::QueryValueText(key->get(), "Number").error(), static_cast<DWORD>(ERROR_INVALID_DATATYPE));
    EXPECT_EQ(host::QueryValueText(key->get(), "Broken").error(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST_F(Registry, ListsEveryValueNameAndDeletesByName) {
    const std::string longName(200, 'n');
    for (const char* name : {"Version", "", "Menu"}) test::RawPlant(kScratch, name, REG_SZ, "v");
    test::RawPlant(kScratch, longName.c_str(), REG_DWORD, std::string(4, '\1'));
    const host::Result<host::RegKey> key = host::OpenKey(kScratch);
    ASSERT_TRUE(key);
    auto names = host::ListValueNames(key->get());
    ASSERT_TRUE(names);
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"", "Menu", "Version", longName}));

    for (const std::string& name : *names) EXPECT_TRUE(host::DeleteValue(key->get(), name)) << name;
    names = host::ListValueNames(key->get());
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->empty());
    EXPECT_EQ(host::DeleteValue(key->get(), "Menu").error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Registry, DeletesAKeyTreeAndClosesEveryKeyItOpenedOnce) {
    for (const char* path : {"\\Tree\\A\\A1\\A11", "\\Tree\\A\\A2", "\\Tree\\B", "\\Tree\\C\\C1", "\\Sibling\\S"})
        test::RawCreate(kScratch + path);
    test::RawPlant(kScratch + "\\Tree\\B", "v", REG_SZ, "x");
    const host::Result<host::RegKey> parent = host::OpenKey(kScratch);
    ASSERT_TRUE(parent);
    {
        test::Watch watch;
        EXPECT_TRUE(host::DeleteKeyTree(parent->get(), "Tree"));
        EXPECT_EQ(watch.calls.opened.size(), 8u);  // Tree and its seven descendants
        EXPECT_TRUE(watch.ClosedEachOnce());
    }
    EXPECT_FALSE(test::RawExists(kScratch + "\\Tree"));
    EXPECT_TRUE(test::RawExists(kScratch + "\\Sibling\\S"));
    EXPECT_FALSE(host::DeleteKeyTree(parent->get(), "Tree"));
}

}  // namespace
