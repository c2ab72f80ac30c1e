// The files of a run as one change: what a commit leaves, and what a failure at
// each of its steps leaves, read back from the folder by name and bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "Scratch.h"
#include "Text.h"
#include "Transaction.h"
#include "host/FolderSecurity.h"

namespace {

using Contents = std::map<std::string, std::string>;

// A product file made of these bytes, as the payload holds one.
struct Product {
    explicit Product(const std::string& bytes)
        : count(bytes.size() / 4), words(count + 1), tail(bytes.begin() + count * 4, bytes.end()) {
        std::memcpy(words.data(), bytes.data(), count * 4);
    }
    DSetupFile File() const {
        return {static_cast<uint32_t>(count), static_cast<uint16_t>(tail.size()), words.data(),
                tail.empty() ? nullptr : tail.data()};
    }
    size_t count;
    std::vector<uint32_t> words;
    std::vector<uint8_t> tail;
};

std::string ReadAll(const std::string& path) {
    const vk::UniqueHandle file(
        CreateFileW(text::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes(256, '\0');
    DWORD read = 0;
    return file && ReadFile(file.get(), bytes.data(), 256, &read, nullptr) ? bytes.substr(0, read) : "(unreadable)";
}

Contents Read(const Scratch& s) {
    Contents now;
    for (const std::string& name : NamesIn(s.Path())) now[name] = ReadAll(s / name);
    return now;
}

void Write(const Scratch& s, const Contents& files) {
    for (const auto& [name, bytes] : files) {
        const vk::UniqueHandle file(
            CreateFileW(text::Wide(s / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        ASSERT_TRUE(file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    }
}

// The run's change: a.ini and b.dll replaced, c.dat new, old.txt taken away.
struct Change {
    Change(const Scratch& s, const host::Folder& folder, FileTransaction& files) {
        for (const char* name : {"a.ini", "b.dll", "c.dat"}) {
            const Product& product = *products.emplace_back(std::make_unique<Product>(std::string("new ") + name));
            EXPECT_TRUE(files.Stage(folder, name, s / name, product.File(), host::AdminSddl())) << name;
        }
        EXPECT_TRUE(files.StageRemoval(folder, "old.txt", s / "old.txt"));
        EXPECT_TRUE(files.StageRemoval(folder, "never.txt", s / "never.txt"));  // nothing there: nothing to do
    }
    std::vector<std::unique_ptr<Product>> products;
};

const Contents kBefore = {{"a.ini", "old a"}, {"b.dll", "old b"}, {"old.txt", "old"}, {"mine.txt", "mine"}};
const Contents kAfter = {{"a.ini", "new a.ini"}, {"b.dll", "new b.dll"}, {"c.dat", "new c.dat"}, {"mine.txt", "mine"}};

TEST(FileTransaction, CommitsAllOrLeavesEveryFileAsItWas) {
    Scratch s("transaction");
    host::Result<host::Folder> folder = host::Folder::Open(s.Path());
    ASSERT_TRUE(folder) << folder.error();

    Write(s, kBefore);
    {
        FileTransaction files;
        Change change(s, *folder, files);
        ASSERT_TRUE(files.Commit());
    }
    EXPECT_EQ(Read(s), kAfter);

    // Not committed: only the staged files go.
    Write(s, kBefore);
    ASSERT_TRUE(DeleteFileW(text::Wide(s / "c.dat").c_str()));
    {
        FileTransaction files;
        Change change(s, *folder, files);
    }
    EXPECT_EQ(Read(s), kBefore);

    // A failure at each change of a name, in order: every old file is back, no new one stays.
    for (const char* step : {"aside", "place"}) {
        for (const char* failing : {"a.ini", "b.dll", "c.dat", "old.txt"}) {
            if (std::string(step) == "aside" && std::string(failing) == "c.dat") continue;    // nothing to move
            if (std::string(step) == "place" && std::string(failing) == "old.txt") continue;  // nothing new
            SCOPED_TRACE(std::string(step) + " " + failing);
            FileTransaction files;
            files.fault = [&](const char* now, const std::string& path) -> DWORD {
                return std::string(now) == step && path == s / failing ? ERROR_SHARING_VIOLATION : 0;
            };
            Change change(s, *folder, files);
            EXPECT_FALSE(files.Commit());
            EXPECT_EQ(files.Failed().path, s / failing);
            EXPECT_EQ(files.Failed().error, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
            EXPECT_EQ(Read(s), kBefore);
        }
    }

    // The undo itself fails for b.dll: the first failure is the one told, and no
    // bytes are lost; what cannot go back keeps a name in the folder.
    {
        FileTransaction files;
        files.fault = [&](const char* now, const std::string& path) -> DWORD {
            if (std::string(now) == "place" && path == s / "c.dat") return ERROR_DISK_FULL;
            return std::string(now) == "restore" && path == s / "b.dll" ? ERROR_ACCESS_DENIED : 0;
        };
        Change change(s, *folder, files);
        EXPECT_FALSE(files.Commit());
        EXPECT_EQ(files.Failed().path, s / "c.dat");
        EXPECT_EQ(files.Failed().error, static_cast<DWORD>(ERROR_DISK_FULL));
    }
    Contents now = Read(s);
    EXPECT_EQ(now["a.ini"], "old a");
    EXPECT_EQ(now["b.dll"], "new b.dll");
    EXPECT_FALSE(now.count("c.dat"));
    std::multiset<std::string> bytes;
    for (const auto& [name, content] : now) bytes.insert(content);
    EXPECT_TRUE(bytes.count("old b")) << ::testing::PrintToString(now);
    EXPECT_EQ(now.size(), kBefore.size() + 1) << ::testing::PrintToString(now);
}

}  // namespace
