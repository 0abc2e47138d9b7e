#pragma once

// The Mac OS single-byte encodings that iconv lacks, as tables of their
// upper halves (the bytes 0x00-0x7F are ASCII in each).
struct SingleByteTable {
    // The text of each byte 0x80-0xFF (one character, or a letter with its
    // mark); nullptr for a byte without a character.
    const char16_t *high[128];
};

namespace MacEncodingTables {

extern const SingleByteTable macArabic;
extern const SingleByteTable macGreek;
extern const SingleByteTable macHebrew;
extern const SingleByteTable macRomanian;
extern const SingleByteTable macThai;
extern const SingleByteTable macTurkish;

} // namespace MacEncodingTables
