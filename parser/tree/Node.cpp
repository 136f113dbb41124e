#include "parser/tree/Node.h"

#include <algorithm>

using Tavik::Token;

namespace {

struct Extension {
    const char* text;
    NodeLanguage language;
};

constexpr Extension kExtensions[] = {
    {"h", NodeLanguage::Cpp},     {"cpp", NodeLanguage::Cpp},    {"c", NodeLanguage::Cpp},
    {"cs", NodeLanguage::CSharp}, {"qax", NodeLanguage::Aspect}, {"ah", NodeLanguage::Aspect},
    {"java", NodeLanguage::Java}, {"jak", NodeLanguage::Jak},
};

/// Case folding as in the C locale, which is all that the extensions, plain ASCII, need.
char ToLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

const Token* NearestWithLocation(const Token* start)
{
    for (const Token* token = start; token; token = token->prev()) {
        if (token->location().valid())
            return token;
    }
    for (const Token* token = start; token; token = token->next()) {
        if (token->location().valid())
            return token;
    }
    return nullptr;
}

} // namespace

NodeLanguage LanguageOfFile(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return NodeLanguage::Unknown;
    const std::string_view extension = path.substr(dot + 1);
    const auto sameLetter = [](char a, char b) { return ToLowerAscii(a) == ToLowerAscii(b); };
    for (const Extension& known : kExtensions) {
        const std::string_view text = known.text;
        if (std::equal(extension.begin(), extension.end(), text.begin(), text.end(), sameLetter))
            return known.language;
    }
    return NodeLanguage::Unknown;
}

NodeLanguage Node::GetLanguage() const
{
    if (m_Language != NodeLanguage::Unknown)
        return m_Language;
    const Token* token = NearestWithLocation(GetToken());
    if (const char* path = token ? token->location().filename().name() : nullptr)
        m_Language = LanguageOfFile(path);
    return m_Language;
}
