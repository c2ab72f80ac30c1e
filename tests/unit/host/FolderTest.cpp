// Folders held by handle, and what they refuse: names that are not one name,
// names already taken, and links, which Wine shows only as Linux symbolic links.
#include <gtest/gtest.h>

#include <algorithm>

#include "Linux.h"
#include "Scratch.h"
#include "Text.h"
#include "host/Folder.h"
#include "host/FolderSecurity.h"

namespace {

using host::Folder;

bool LinuxLink(const std::string& target, const std::string& link) {
    linuxside::LinuxResult r;
    return linuxside::RunLinux("ln -sfn " + linuxside::ShellQuote(linuxside::UnixPath(target)) + " " +
                                   linuxside::ShellQuote(linuxside::UnixPath(link)),
                               r) &&
           r.exitCode == 0;
}

std::string ReadAll(HANDLE file) {
    std::string bytes(64, '\0');
    DWORD read = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    return ReadFile(file, bytes.data(), 64, &read, nullptr) ? bytes.substr(0, read) : "(unreadable)";
}

vk::UniqueHandle Written(const Folder& folder, const std::string& name, const std::string& bytes) {
    host::Result<vk::UniqueHandle> file = folder.MakeFile(name, host::AdminSddl());
    EXPECT_TRUE(file) << name << ": " << file.error();
    if (!file) return {};
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file->get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    return std::move(*file);
}

TEST(HeldFolder, MakesOpensRenamesAndDeletesOnlyByOneNameInsideIt) {
    Scratch s("held");
    host::Result<Folder> root = Folder::Open(s.Path());
    ASSERT_TRUE(root) << root.error();
    host::Result<Folder> greek = root->MakeFolder("Προγράμματα", host::AdminSddl());
    ASSERT_TRUE(greek) << greek.error();
    EXPECT_EQ(root->MakeFolder("Προγράμματα", host::AdminSddl()).error(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "c:d"})
        EXPECT_EQ(root->OpenFolder(bad).error(), static_cast<DWORD>(ERROR_INVALID_NAME)) << bad;
    EXPECT_EQ(root->OpenFolder("missing").error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // A name is taken only when free, replaced only when asked, and never when read-only.
    {
        vk::UniqueHandle first = Written(*greek, Folder::FreshName("a.ini"), "first");
        EXPECT_TRUE(greek->Rename(first.get(), "a.ini", false));
    }
    vk::UniqueHandle second = Written(*greek, Folder::FreshName("a.ini"), "second");
    EXPECT_EQ(greek->Rename(second.get(), "a.ini", false).error(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(greek->Rename(second.get(), "a.ini", true).value_or(false), true);  // replaced
    second.reset();
    EXPECT_EQ(ReadAll(greek->OpenFile("a.ini")->get()), "second");
    SetFileAttributesW(text::Wide(s / "Προγράμματα\\a.ini").c_str(), FILE_ATTRIBUTE_READONLY);
    vk::UniqueHandle third = Written(*greek, "b.new", "third");
    EXPECT_EQ(greek->Rename(third.get(), "a.ini", true).error(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    third.reset();
    EXPECT_EQ(ReadAll(greek->OpenFile("a.ini")->get()), "second");
    EXPECT_NE(Folder::FreshName("a.ini"), Folder::FreshName("a.ini"));

    // Nobody else renames or deletes a held folder.
    EXPECT_FALSE(MoveFileW(text::Wide(s / "Προγράμματα").c_str(), text::Wide(s / "moved").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));

    host::Result<std::vector<host::Entry>> entries = greek->Entries();
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const host::Entry& e : *entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.ini", "b.new"}));
    EXPECT_EQ(greek->DeleteFile("Προγράμματα").error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(greek->DeleteFile("b.new"));
    EXPECT_FALSE(greek->DeleteIfEmpty());  // a.ini is still in it
    EXPECT_EQ(NamesIn(s / "Προγράμματα"), std::vector<std::string>{"a.ini"});
}

TEST(HeldFolder, ALinkIsNeitherEnteredNorWrittenNorDeletedThrough) {
    Scratch s("links");
    Scratch outside("outside");
    CreateDirectoryW(text::Wide(outside / "lib").c_str(), nullptr);
    ASSERT_TRUE(IsFolder(outside / "lib"));
    vk::UniqueHandle(
        CreateFileW(text::Wide(outside / "theirs.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    ASSERT_TRUE(LinuxLink(outside / "lib", s / "lib"));
    ASSERT_TRUE(LinuxLink(outside / "theirs.txt", s / "vaskel.ini"));
    ASSERT_TRUE(LinuxLink(outside / "gone.txt", s / "dangling.ini"));

    host::Result<Folder> root = Folder::Open(s.Path());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->OpenFolder("lib").error(), host::kIsLink);
    EXPECT_EQ(Folder::Open(s / "lib").error(), host::kIsLink);
    EXPECT_EQ(root->DeleteFile("vaskel.ini").error(), host::kIsLink);
    EXPECT_TRUE(IsFile(outside / "theirs.txt"));
    EXPECT_EQ(root->OpenFile("vaskel.ini").error(), host::kIsLink);
    // A dangling link is a name taken: nothing is made where it points.
    EXPECT_EQ(root->MakeFile("dangling.ini", host::AdminSddl()).error(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(Exists(outside / "gone.txt"));
    // Renamed over, a link is replaced itself; what it leads to stays as it was.
    vk::UniqueHandle ini = Written(*root, "fresh.new", "ours");
    EXPECT_TRUE(root->Rename(ini.get(), "vaskel.ini", true));
    EXPECT_EQ(FileSize(outside / "theirs.txt"), 0);
}

}  // namespace
