#include "foundation/ShownText.h"

namespace {

constexpr unsigned kFirstContinuation = 0x80;
constexpr unsigned kLastContinuation = 0xBF;
constexpr const char* kHexDigits = "0123456789ABCDEF";

/// The length of the character that the text begins with; 0 when it begins with a byte to escape.
size_t ShownLength(std::string_view text)
{
    const auto byte = [text](size_t index) {
        return index < text.size() ? static_cast<unsigned char>(text[index]) : 0U;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        const bool isControl = lead < 0x20 || lead == 0x7F;
        return !isControl || lead == '\t' || lead == '\n' ? 1 : 0;
    }

    // The ranges of the second byte leave out encodings that are too long, surrogates and what lies beyond U+10FFFF.
    size_t length = 0;
    unsigned low = kFirstContinuation;
    unsigned high = kLastContinuation;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (size_t index = 2; index < length; ++index)
        if (byte(index) < kFirstContinuation || byte(index) > kLastContinuation)
            return 0;
    // U+FFFE and U+FFFF are no characters of XML.
    if (lead == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE)
        return 0;
    return length;
}

} // namespace

Str ShownText(std::string_view text)
{
    Str shown;
    while (!text.empty()) {
        const size_t length = ShownLength(text);
        if (length == 0) {
            const auto byte = static_cast<unsigned char>(text[0]);
            shown << "\\x" << kHexDigits[byte >> 4] << kHexDigits[byte & 0xF];
            text.remove_prefix(1);
        } else {
            shown << text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return shown;
}
