/*
 * Recognises UTF-16 bytes and rewrites them as UTF-8. detectUtf16 decides the byte order from a
 * byte-order mark, or else from where zero bytes fall in a leading sample. utf16ToUtf8 then reads
 * 16-bit units in that order through unitAt, joins surrogate pairs into one code point and encodes
 * each code point with appendUtf8. The two are meant to run in that order, the first's answer
 * being the second's order argument.
 */
#include "platform/TextEncoding.h"

namespace {

const unsigned BYTE_ORDER_MARK = 0xFEFF;
const unsigned REPLACEMENT_CHARACTER = 0xFFFD;
// Units D800–DBFF are high surrogates and DC00–DFFF low ones; a high followed by a low encodes one
// code point from U+10000 up.
const unsigned HIGH_SURROGATE_FIRST = 0xD800;
const unsigned LOW_SURROGATE_FIRST = 0xDC00;
const unsigned SURROGATE_END = 0xE000;
const unsigned SUPPLEMENTARY_FIRST = 0x10000;

bool isHighSurrogate(unsigned unit) {
    return unit >= HIGH_SURROGATE_FIRST && unit < LOW_SURROGATE_FIRST;
}
bool isLowSurrogate(unsigned unit) {
    return unit >= LOW_SURROGATE_FIRST && unit < SURROGATE_END;
}

// Unit unitIndex is bytes 2*unitIndex and 2*unitIndex+1, so the caller must hold at least
// 2*(unitIndex+1) bytes.
unsigned unitAt(const unsigned char* bytes, size_t unitIndex, Utf16Order order) {
    const unsigned char* pair = bytes + 2 * unitIndex;
    if (order == Utf16Order::BigEndian) {
        return (unsigned)pair[0] << 8 | pair[1];
    }
    return (unsigned)pair[1] << 8 | pair[0];
}

// One byte below 0x80, then two, three or four bytes by range, with six payload bits in each
// continuation byte. Example: U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string* out, unsigned codePoint) {
    if (codePoint < 0x80) {
        out->push_back((char)codePoint);
    } else if (codePoint < 0x800) {
        out->push_back((char)(0xC0 | codePoint >> 6));
        out->push_back((char)(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < SUPPLEMENTARY_FIRST) {
        out->push_back((char)(0xE0 | codePoint >> 12));
        out->push_back((char)(0x80 | (codePoint >> 6 & 0x3F)));
        out->push_back((char)(0x80 | (codePoint & 0x3F)));
    } else {
        out->push_back((char)(0xF0 | codePoint >> 18));
        out->push_back((char)(0x80 | (codePoint >> 12 & 0x3F)));
        out->push_back((char)(0x80 | (codePoint >> 6 & 0x3F)));
        out->push_back((char)(0x80 | (codePoint & 0x3F)));
    }
}

// Latin text in UTF-16 has a zero in at least half of one byte of each pair, and almost never
// in the other.
bool mostlyZeroPattern(size_t zerosHere, size_t zerosThere, size_t pairs) {
    // With 100 pairs the zeros must number at least 50 on one side and at most 10 on the other.
    return zerosHere * 2 >= pairs && zerosThere * 10 <= pairs;
}

} // namespace

Utf16Order detectUtf16(const unsigned char* bytes, size_t size) {
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return Utf16Order::LittleEndian;
    }
    if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        return Utf16Order::BigEndian;
    }
    // An odd sample drops its last byte: 9 bytes make 4 pairs.
    size_t sample = size < UTF16_SAMPLE_BYTES ? size : UTF16_SAMPLE_BYTES;
    size_t pairs = sample / 2;
    if (pairs == 0) {
        return Utf16Order::None;
    }
    size_t evenZeros = 0;
    size_t oddZeros = 0;
    for (size_t i = 0; i < 2 * pairs; i += 2) {
        evenZeros += bytes[i] == 0;
        oddZeros += bytes[i + 1] == 0;
    }
    // Little-endian Latin text such as "A" is 41 00, so its zeros fall on the odd bytes; the
    // big-endian test swaps the two counts.
    if (mostlyZeroPattern(oddZeros, evenZeros, pairs)) {
        return Utf16Order::LittleEndian;
    }
    if (mostlyZeroPattern(evenZeros, oddZeros, pairs)) {
        return Utf16Order::BigEndian;
    }
    return Utf16Order::None;
}

std::string utf16ToUtf8(const unsigned char* bytes, size_t size, Utf16Order order) {
    std::string out;
    size_t units = size / 2;
    // One byte per unit, exact for ASCII text; longer output only grows the string.
    out.reserve(units);
    size_t i = 0;
    // Only a mark in the first unit is dropped; a later FEFF is kept as a character.
    if (units > 0 && unitAt(bytes, 0, order) == BYTE_ORDER_MARK) {
        i = 1;
    }
    while (i < units) {
        unsigned unit = unitAt(bytes, i++, order);
        // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and both units
        // are used up.
        if (isHighSurrogate(unit) && i < units && isLowSurrogate(unitAt(bytes, i, order))) {
            unsigned low = unitAt(bytes, i++, order);
            appendUtf8(&out, SUPPLEMENTARY_FIRST + ((unit - HIGH_SURROGATE_FIRST) << 10) +
                                 (low - LOW_SURROGATE_FIRST));
            continue;
        }
        // A high surrogate without a following low, or a low on its own, becomes U+FFFD; the unit
        // after it is not consumed and is read on its own next.
        if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            unit = REPLACEMENT_CHARACTER;
        }
        appendUtf8(&out, unit);
    }
    return out;
}
