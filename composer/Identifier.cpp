#include "composer/Identifier.h"

#include "scanner/Vocabulary.h"

#include <cctype>

Str MakeIdentifier(const Str& name)
{
    Str identifier;
    if (name.IsEmpty() || std::isdigit(static_cast<unsigned char>(name.GetAt(0))))
        identifier << '_';
    for (const char c : name.View()) {
        const auto byte = static_cast<unsigned char>(c);
        identifier << (std::isalnum(byte) || Tavik::is_beyond_ascii(byte) ? c : '_');
    }
    return identifier;
}
