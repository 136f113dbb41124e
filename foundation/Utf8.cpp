/*
 * Reads one character of two to four bytes and answers {0, 0} wherever the bytes break a rule of
 * UTF-8; the text must not be empty.
 */
#include "foundation/Utf8.h"

#include "scanner/Vocabulary.h"

std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead > Tavik::kLastUtf8Byte ? 0
                               : lead >= 0xF0              ? 4
                               : lead >= 0xE0              ? 3
                               : lead >= 0xC0              ? 2
                                                           : 0;
    if (length == 0 || length > text.size())
        return {0, 0};
    // Leaves the payload bits of the lead byte: for E2 82 AC the mask is 0x0F, and 2 grows to 0x82
    // and then to 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if ((byte & 0xC0) != 0x80)
            return {0, 0};
        code = code << 6 | (byte & 0x3F);
    }
    // The least code that needs each length, so that C0 80, which decodes to 0, is refused.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < kShortest[length] || code > 0x10FFFF || isSurrogate ? std::pair<char32_t, std::size_t>{0, 0}
                                                                      : std::pair{code, length};
}
