#include "parser/tree/Node.h"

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
    const Str extension = path.substr(dot + 1);
    for (const Extension& known : kExtensions) {
        if (extension.CompareNoCase(known.text) == 0)
            return known.language;
    }
    return NodeLanguage::Unknown;
}

NodeLanguage Node::GetLanguage() const
{
    if (m_Language != NodeLanguage::Unknown)
        return m_Language;
    if (const Token* token = NearestWithLocation(GetToken()))
        m_Language = LanguageOfFile(Str(token->location().filename().name()).View());
    return m_Language;
}
