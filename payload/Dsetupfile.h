#pragma once
#include <cstdint>

// One embedded product file: whole 32-bit words plus up to three trailing bytes.
// The record points at static data of the program and owns nothing.
class DSetupFile {
public:
    uint32_t WordCount;
    uint16_t TailLength;
    const uint32_t* Words;
    const uint8_t* TailBytes;  // null when TailLength is 0

    DSetupFile(uint32_t wordCount, uint16_t tailLength, const uint32_t* words, const uint8_t* tailBytes);

    // Writes the file as `name` (UTF-8), replacing whatever stood there (never written
    // through): the file is made beside it, read back, then renamed into its place.
    // False, with `name` as it was, when it cannot be made, any write falls short,
    // the close fails, the bytes read back differ, or the old name cannot be replaced.
    [[nodiscard]] bool WriteToFile(const char* name) const;

    // Writes the file into a new, empty file open for reading and writing
    // (a HANDLE), and reads it back through it; the handle stays open. False
    // when any write falls short or the bytes read back differ.
    [[nodiscard]] bool WriteTo(void* file) const;

    // The file's length in bytes.
    uint64_t Size() const { return uint64_t(WordCount) * 4 + TailLength; }
    // True when `name` holds exactly this file's bytes, read back from the disk.
    bool Matches(const char* name) const;
};
