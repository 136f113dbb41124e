#include "composer/transform/CodeText.h"

#include "scanner/ScanBuffer.h"

Str EscapeForLiteral(const Str& text)
{
    constexpr std::string_view kSpecial = "\"\\\n";
    Str escaped;
    std::string_view rest = text.View();
    for (size_t at; (at = rest.find_first_of(kSpecial)) != std::string_view::npos; rest.remove_prefix(at + 1))
        escaped << rest.substr(0, at) << '\\' << (rest[at] == '\n' ? 'n' : rest[at]);
    escaped << rest;
    return escaped;
}

Str& AppendLineDirective(Str& text, int line, std::string_view escapedPath)
{
    return text << "#line " << line << " \"" << escapedPath << '"';
}

Str LineDirective(int line, const Str& path)
{
    Str directive;
    AppendLineDirective(directive, line, EscapeForLiteral(path).View());
    return directive;
}

bool EndsInBackslash(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(Tavik::kSpliceBlanks);
    return last != std::string_view::npos && text[last] == '\\';
}

Str JoinLists(const Str& first, const Str& second)
{
    return first + (first.IsEmpty() || second.IsEmpty() ? "" : ", ") + second;
}
