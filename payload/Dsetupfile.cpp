#include "Dsetupfile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "Text.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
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

#ifdef _WIN32
unsigned long ProcessId() { return GetCurrentProcessId(); }
// Names are UTF-8; the system takes them in UTF-16, whatever its code page.
bool Delete(const std::string& name) { return DeleteFileW(text::Wide(name).c_str()) != FALSE; }
#else
unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }
bool Delete(const std::string& name) { return std::remove(name.c_str()) == 0; }
#endif

// A new file beside `name`, under a name of its own, created exclusively so that
// nothing planted there is ever opened; that name in `fresh`. Null when none can
// be made.
FILE* CreateBeside(const std::string& name, std::string& fresh) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "~%lx.%x.new", static_cast<unsigned long>(ProcessId()), ++serial);
        fresh = name + suffix;
#ifdef _WIN32
        const std::wstring wide = text::Wide(fresh);
        if (wide.empty()) return nullptr;
        HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return nullptr;
        }
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_RDWR);
        if (fd == -1) {
            CloseHandle(handle);
            std::ignore = Delete(fresh);  // an unused fresh name; the write has failed either way
            return nullptr;
        }
#else
        const int fd = open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
        if (fd == -1) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
#endif
        FILE* file = fdopen(fd, "wb");
        if (!file) {
            close(fd);
            std::ignore = Delete(fresh);  // unused; the write has failed either way
        }
        return file;
    }
    return nullptr;
}

// Puts the new file in the old one's place in one step. A link or a second name
// of another file that stood there is replaced, never followed.
bool ReplaceWith(const std::string& fresh, const char* name) {
#ifdef _WIN32
    // Windows refuses to replace a read-only file; Wine run as root does not, so the
    // attribute is honoured here too and a test machine behaves as a user's would.
    const std::wstring to = text::Wide(name);
    const DWORD attributes = to.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(to.c_str());
    if (to.empty() || (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))) return false;
    return MoveFileExW(text::Wide(fresh).c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
#else
    return std::rename(fresh.c_str(), name) == 0;
#endif
}

class OutputStream {
public:
    // The stream's own buffer, made larger than the CRT's 4 KiB so that the system
    // sees writes about as large as a bulk write would make.
    static constexpr size_t kBufferSize = size_t{64} * 1024;

    OutputStream(const char* name, std::string& fresh) : file_(CreateBeside(name, fresh)) {
        if (file_) std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    }
    explicit OutputStream(FILE* file) : file_(file) {
        if (file_) std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
    }
    ~OutputStream() { Close(); }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    bool Write(const void* data, size_t size) { return WriteUnlocked(data, size, file_) == size; }
    // Hands what is buffered to the system, where it can be read back.
    bool Flush() { return std::fflush(file_) == 0; }
    int Descriptor() const { return fileno(file_); }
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

// A file read from the start in large pieces, through the system's own calls.
class InputFile {
public:
    // Reads a file this process has open already, from its start; it stays open.
    explicit InputFile(int descriptor) : owned_(false) {
#ifdef _WIN32
        handle_ = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
        LARGE_INTEGER start{};
        if (IsOpen() && !SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) handle_ = INVALID_HANDLE_VALUE;
#else
        handle_ = lseek(descriptor, 0, SEEK_SET) == 0 ? descriptor : -1;
#endif
    }
    explicit InputFile(const char* name) {
#ifdef _WIN32
        handle_ = CreateFileW(text::Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
#else
        handle_ = open(name, O_RDONLY);
#endif
    }
    ~InputFile() {
        if (!owned_ || !IsOpen()) return;
#ifdef _WIN32
        CloseHandle(handle_);
#else
        close(handle_);
#endif
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

#ifdef _WIN32
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    uint64_t Size() const {
        LARGE_INTEGER size{};
        return GetFileSizeEx(handle_, &size) ? uint64_t(size.QuadPart) : ~uint64_t{0};
    }
    // Bytes read; 0 at the end or on a failure, which Good() then tells.
    size_t Read(void* to, size_t most) {
        DWORD got = 0;
        good_ = ReadFile(handle_, to, static_cast<DWORD>(most), &got, nullptr) != FALSE;
        return good_ ? got : 0;
    }
#else
    bool IsOpen() const { return handle_ != -1; }
    uint64_t Size() const {
        struct stat st {};
        return fstat(handle_, &st) == 0 ? uint64_t(st.st_size) : ~uint64_t{0};
    }
    size_t Read(void* to, size_t most) {
        const ssize_t got = read(handle_, to, most);
        good_ = got >= 0;
        return good_ ? size_t(got) : 0;
    }
#endif
    bool Good() const { return good_; }

private:
#ifdef _WIN32
    HANDLE handle_;
#else
    int handle_;
#endif
    bool good_ = true;
    bool owned_ = true;
};

bool SameBytes(const DSetupFile& record, InputFile& file) {
    if (!file.IsOpen() || file.Size() != record.Size()) return false;
    // The words' bytes in memory are the file's own on a little-endian host.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the words are compared as stored");
    const auto* expected = reinterpret_cast<const uint8_t*>(record.Words);
    const uint64_t wordBytes = uint64_t(record.WordCount) * 4;
    // Large reads into one buffer kept for every file (the run has one thread).
    static std::vector<uint8_t> buffer(size_t{1} << 20);
    uint64_t at = 0;
    for (size_t n; (n = file.Read(buffer.data(), buffer.size())) > 0; at += n) {
        if (at + n > record.Size()) return false;
        const size_t words = size_t(std::min<uint64_t>(n, at < wordBytes ? wordBytes - at : 0));
        if (std::memcmp(buffer.data(), expected + at, words) != 0) return false;
        for (size_t i = words; i < n; ++i)
            if (buffer[i] != record.TailBytes[at + i - wordBytes]) return false;
    }
    return file.Good() && at == record.Size();
}

bool WriteWords(const DSetupFile& file, OutputStream& out) {
    for (uint32_t i = 0; i < file.WordCount; ++i) {
        const uint32_t w = file.Words[i];
        // Least significant byte first whatever the host's byte order; on x86 this is one store.
        const uint8_t bytes[4] = {uint8_t(w), uint8_t(w >> 8), uint8_t(w >> 16), uint8_t(w >> 24)};
        if (!out.Write(bytes, 4)) return false;
    }
    for (uint16_t j = 0; j < file.TailLength; ++j)
        if (!out.Write(&file.TailBytes[j], 1)) return false;
    return true;
}

// Read back through the same handle, from the system, before it is closed: a
// file opened again could be another one by then.
bool WriteAndCheck(const DSetupFile& file, OutputStream& out) {
    bool written = WriteWords(file, out) && out.Flush();
    InputFile back(out.Descriptor());
    written = written && SameBytes(file, back);
    return out.Close() && written;
}

}  // namespace

DSetupFile::DSetupFile(uint32_t wordCount, uint16_t tailLength, const uint32_t* words, const uint8_t* tailBytes)
    : WordCount(wordCount), TailLength(tailLength), Words(words), TailBytes(tailBytes) {}

// The file is written beside the old one, read back, and only then put in its
// place: the folder may be one that other users can change, and a failed write
// leaves whatever stood there as it was.
bool DSetupFile::WriteToFile(const char* name) const {
    std::string fresh;
    bool written = false;
    {
        OutputStream out(name, fresh);
        if (!out.IsOpen()) return false;
        written = WriteAndCheck(*this, out);
    }
    if (written && ReplaceWith(fresh, name)) return true;
    // The failure is what the caller hears; a fresh file the system keeps cannot be helped here.
    std::ignore = Delete(fresh);
    return false;
}

#ifdef _WIN32
bool DSetupFile::WriteTo(void* file) const {
    // The stream gets a handle of its own to close; the caller's stays open.
    HANDLE own = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), file, GetCurrentProcess(), &own, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return false;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(own), _O_BINARY | _O_RDWR);
    if (fd == -1) {
        CloseHandle(own);
        return false;
    }
    FILE* stream = fdopen(fd, "wb");
    if (!stream) {
        close(fd);
        return false;
    }
    OutputStream out(stream);
    return WriteAndCheck(*this, out);
}
#endif

bool DSetupFile::Matches(const char* name) const {
    InputFile file(name);
    return SameBytes(*this, file);
}
