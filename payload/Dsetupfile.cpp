#include "Dsetupfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// One 4-byte write per word is the format's rule; these make each one cheap. The
// stream is ours alone, so no lock is needed around it.
#if defined(_WIN32) && !defined(_UCRT)
// The same move on the stream's buffer that msvcrt's own putc macro makes, four bytes at a
// time; the CRT's fwrite takes over whenever the buffer is full or not yet made.
size_t WriteUnlocked(const void* data, size_t size, FILE* f) {
    if (f->_cnt >= int(size)) {
        std::memcpy(f->_ptr, data, size);
        f->_ptr += size;
        f->_cnt -= int(size);
        return size;
    }
    return std::fwrite(data, 1, size, f);
}
#elif defined(_WIN32)
size_t WriteUnlocked(const void* data, size_t size, FILE* f) { return _fwrite_nolock(data, 1, size, f); }
#else
size_t WriteUnlocked(const void* data, size_t size, FILE* f) { return fwrite_unlocked(data, 1, size, f); }
#endif

// Opens `name` as a file of its own, newly made. Whatever stood under that name
// (a file, a link to one, a second name of another file) is deleted first, never
// written through, and the creation fails if anything appears there meanwhile:
// the folder may be one that other users can change. A read-only file refuses
// the deletion, and so the write, as Windows would refuse to open it.
FILE* CreateFresh(const char* name) {
#ifdef _WIN32
    if (!DeleteFileA(name) && GetLastError() != ERROR_FILE_NOT_FOUND) return nullptr;
    HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    if (fd == -1) {
        CloseHandle(handle);
        return nullptr;
    }
#else
    if (std::remove(name) != 0 && errno != ENOENT) return nullptr;
    const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd == -1) return nullptr;
#endif
    FILE* file = fdopen(fd, "wb");
    if (!file) close(fd);
    return file;
}

class OutputStream {
public:
    // The stream's own buffer, made larger than the CRT's 4 KiB so that the system
    // sees writes about as large as a bulk write would make.
    static constexpr size_t kBufferSize = 64 * 1024;

    explicit OutputStream(const char* name) : file_(CreateFresh(name)) {
        if (file_) std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    }
    ~OutputStream() { Close(); }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    bool Write(const void* data, size_t size) { return WriteUnlocked(data, size, file_) == size; }
    // Flushes what is buffered; a full disk often shows only here.
    bool Close() {
        if (!file_) return true;
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok;
    }

private:
    FILE* file_;
};

}  // namespace

DSetupFile::DSetupFile(uint32_t wordCount, uint16_t tailLength, const uint32_t* words, const uint8_t* tailBytes)
    : WordCount(wordCount), TailLength(tailLength), Words(words), TailBytes(tailBytes) {}

bool DSetupFile::WriteToFile(const char* name) const {
    OutputStream out(name);
    if (!out.IsOpen()) return false;
    for (uint32_t i = 0; i < WordCount; ++i) {
        const uint32_t w = Words[i];
        // Least significant byte first whatever the host's byte order; on x86 this is one store.
        const uint8_t bytes[4] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
        if (!out.Write(bytes, 4)) return false;
    }
    for (uint16_t j = 0; j < TailLength; ++j)
        if (!out.Write(&TailBytes[j], 1)) return false;
    return out.Close();
}

bool DSetupFile::Matches(const char* name) const {
    FILE* file = std::fopen(name, "rb");
    if (!file) return false;
    // The words' bytes in memory are the file's own on a little-endian host.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the words are compared as stored");
    const auto* expected = reinterpret_cast<const uint8_t*>(Words);
    const uint64_t wordBytes = uint64_t(WordCount) * 4;
    std::vector<uint8_t> buffer(OutputStream::kBufferSize);
    uint8_t* const chunk = buffer.data();
    uint64_t at = 0;
    bool same = true;
    for (size_t n; same && (n = std::fread(chunk, 1, buffer.size(), file)) > 0; at += n) {
        for (size_t i = 0; same && i < n;) {
            const uint64_t pos = at + i;
            if (pos < wordBytes) {
                const size_t run = size_t(std::min<uint64_t>(n - i, wordBytes - pos));
                same = std::memcmp(chunk + i, expected + pos, run) == 0;
                i += run;
            } else {
                same = pos < Size() && chunk[i] == TailBytes[pos - wordBytes];
                ++i;
            }
        }
    }
    same = same && !std::ferror(file) && at == Size();
    std::fclose(file);
    return same;
}
