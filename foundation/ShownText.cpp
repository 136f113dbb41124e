#include "foundation/ShownText.h"

#include "foundation/Utf8.h"

namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";

/// The length of the character that the nonempty text begins with; 0 when it begins with a byte to escape.
size_t ShownLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        const bool isControl = lead < 0x20 || lead == 0x7F;
        return !isControl || lead == '\t' || lead == '\n' ? 1 : 0;
    }
    const auto [code, length] = DecodeUtf8(text);
    return code == 0xFFFE || code == 0xFFFF ? 0 : length; // no characters of XML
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
