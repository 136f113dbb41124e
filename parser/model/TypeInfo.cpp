#include "parser/model/TypeInfo.h"

#include <algorithm>
#include <string>

namespace {

std::string_view TakeWord(std::string_view& key)
{
    const std::string_view word = key.substr(0, key.find(' '));
    key.remove_prefix(std::min(word.size() + 1, key.size()));
    return word;
}

/// Whether `longer` is `shorter` with more qualifiers in front.
bool IsQualifiedFormOf(std::string_view longer, std::string_view shorter)
{
    constexpr std::string_view kScope = "::";
    if (longer.size() < shorter.size() + kScope.size())
        return false;
    const size_t start = longer.size() - shorter.size();
    return longer.substr(start) == shorter && longer.substr(start - kScope.size(), kScope.size()) == kScope;
}

bool SameKey(std::string_view left, std::string_view right)
{
    while (!left.empty() && !right.empty()) {
        const std::string_view a = TakeWord(left);
        const std::string_view b = TakeWord(right);
        if (a != b && !IsQualifiedFormOf(a, b) && !IsQualifiedFormOf(b, a))
            return false;
    }
    return left.empty() && right.empty();
}

} // namespace

void TypeInfo::SetWritten(std::string_view text, std::string_view key)
{
    m_pWritten = text == GetName()->GetText() ? GetName() : Name::GetName(text);
    m_pKey = key == text ? m_pWritten : Name::GetName(key);
}

void TypeInfo::KeyTemplateParamsByPlace(const std::vector<std::string_view>& names)
{
    if (!m_pKey)
        return;
    constexpr std::string_view kScope = "::";
    std::string key;
    for (std::string_view rest = m_pKey->GetText(); !rest.empty();) {
        std::string_view word = TakeWord(rest);
        key += key.empty() ? "" : " ";
        // `T` and `T::type`, but not `Type` nor `ns::T`
        const auto named = std::find_if(names.begin(), names.end(), [&](std::string_view name) {
            return !name.empty() && word.substr(0, name.size()) == name &&
                   (word.size() == name.size() || word.substr(name.size(), kScope.size()) == kScope);
        });
        if (named != names.end()) {
            key += "#" + std::to_string(named - names.begin());
            word.remove_prefix(named->size());
        }
        key += word;
    }
    m_pKey = Name::GetName(key);
}

bool TypeInfo::SameType(const TypeInfo& other) const
{
    if (!m_pKey || !other.m_pKey)
        return SameName(other) && m_PointerType == other.m_PointerType;
    return m_pKey == other.m_pKey || SameKey(m_pKey->GetText(), other.m_pKey->GetText());
}
