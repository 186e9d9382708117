#pragma once
// Recognises UTF-16 text files and converts them to UTF-8, the system code page on Linux, so
// story files saved by a Windows editor as "Unicode" read like any other.
#include <cstddef>
#include <string>

enum class Utf16Order { None, LittleEndian, BigEndian };

// At most this many leading bytes are looked at to recognise UTF-16.
const size_t UTF16_SAMPLE_BYTES = 10000;

// A byte-order mark, or the pattern of zero bytes that Latin text has in UTF-16. Text without
// zero bytes, which includes all UTF-8 and ASCII text, is never taken for UTF-16.
Utf16Order detectUtf16(const unsigned char* bytes, size_t size);

// Converts size / 2 units, dropping a leading byte-order mark and an odd trailing byte. Lone
// surrogates become U+FFFD.
std::string utf16ToUtf8(const unsigned char* bytes, size_t size, Utf16Order order);
