#include "composer/transform/CodeText.h"

Str EscapeForLiteral(const Str& text)
{
    Str escaped;
    for (const char c : text.View()) {
        if (c == '"' || c == '\\' || c == '\n')
            escaped << '\\';
        escaped << (c == '\n' ? 'n' : c);
    }
    return escaped;
}

Str LineDirective(int line, const Str& path)
{
    Str directive = "#line ";
    directive << line << " \"" << EscapeForLiteral(path) << '"';
    return directive;
}

Str JoinLists(const Str& first, const Str& second)
{
    return first + (first.IsEmpty() || second.IsEmpty() ? "" : ", ") + second;
}
