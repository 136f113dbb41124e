#include "composer/Identifier.h"

#include <cctype>

Str MakeIdentifier(const Str& name)
{
    Str identifier;
    if (name.IsEmpty() || std::isdigit(static_cast<unsigned char>(name.GetAt(0))))
        identifier << '_';
    for (const char c : name.View())
        identifier << (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return identifier;
}
