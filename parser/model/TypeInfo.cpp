/*
 * Keeps a type's key, a text of words parted by one blank, and tells from it whether two types are
 * the same. SetWritten stores the key, KeyTemplateParamsByPlace and KeyOwnNames rewrite it word by
 * word through RewriteKey, and SameType compares the results. Each rewrite replaces the stored
 * key, so a later one sees the words that an earlier one left. The helpers move along a key by
 * shortening a view of it, and those that may fail work on a copy, which they hand back only on
 * success.
 */
#include "parser/model/TypeInfo.h"

#include <algorithm>
#include <string>

namespace {

std::string_view TakeWord(std::string_view& key)
{
    // Without a blank `find` gives `npos`, so the last word is the whole rest; the `min` below
    // then keeps the removal from running past its end. An empty key yields empty words.
    const std::string_view word = key.substr(0, key.find(' '));
    key.remove_prefix(std::min(word.size() + 1, key.size()));
    return word;
}

/// Whether a key names a type without a qualifier or a mark around it or in it, so that it may take the place of one
/// word of another key.
bool IsNameAlone(std::string_view key)
{
    constexpr std::string_view kMarks[] = {"const", "volatile", "*", "&", "&&", "(", "["};
    for (std::string_view rest = key; !rest.empty();)
        if (std::count(std::begin(kMarks), std::end(kMarks), TakeWord(rest)) > 0)
            return false;
    return true;
}

/// Whether the words of `key` begin with those of `words`.
bool BeginsWithWords(std::string_view key, std::string_view words)
{
    // The character behind the match must be a blank or the end, so that a word which merely
    // starts alike does not count.
    return !words.empty() && key.substr(0, words.size()) == words &&
           (key.size() == words.size() || key[words.size()] == ' ');
}

/// Takes the class template's own arguments from the front of the key, which a definition after the class may name
/// otherwise (`Box < U >` for `Box < T >`). Where they do not begin it, the key stays as it was.
bool TakeOwnArguments(std::string_view& key, const OwnNames& own)
{
    // With `U` standing for `T` and own arguments `< T >`, a key rest of `< U > &` matches word by
    // word and leaves `&`. A rest that ends too early yields empty words, which differ from the
    // expected ones.
    std::string_view rest = key;
    for (std::string_view arguments = own.ownArguments; !arguments.empty();) {
        const std::string_view expected = TakeWord(arguments);
        const std::string_view written = TakeWord(rest);
        const auto param = own.classParams.find(written);
        if ((param == own.classParams.end() ? written : param->second) != expected)
            return false;
    }
    key = rest;
    return !own.ownArguments.empty();
}

// Each word may lack its qualifier on either side: `std::vector < Id >` equals `vector < ns::Id
// >`. The relation does not carry over: `a::X` and `b::X` both equal `X`, but not each other.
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

/// The key of an alias template's type for the arguments that `rest` begins with, which it then leaves behind; empty
/// where they are not the template's.
std::string SubstituteArguments(std::string_view type, const std::vector<std::string_view>& params,
                                std::string_view& rest)
{
    std::string_view after = rest;
    if (TakeWord(after) != "<")
        return {};
    std::vector<std::string> args(1);
    bool closed = false;
    // Only a comma at depth 0 parts arguments: `< int , std::pair < A , B > > &` gives `int` and
    // `std::pair < A , B >`. The last `>` takes the depth to -1, which ends the list and leaves
    // `&`.
    for (int depth = 0; !after.empty() && !closed;) {
        const std::string_view word = TakeWord(after);
        depth += word == "<" || word == "(" ? 1 : word == ">" || word == ")" ? -1 : 0;
        closed = depth < 0;
        if (closed)
            continue;
        if (word == "," && depth == 0)
            args.emplace_back();
        else
            args.back() += (args.back().empty() ? "" : " ") + std::string(word);
    }
    // An empty pair of brackets gives one empty argument and is refused here too.
    if (!closed || args.size() != params.size() || std::count(args.begin(), args.end(), "") > 0)
        return {};
    std::string key;
    for (std::string_view words = type; !words.empty();) {
        const std::string_view word = TakeWord(words);
        const auto param = std::find(params.begin(), params.end(), word);
        key += (key.empty() ? "" : " ") + (param == params.end() ? std::string(word) : args[param - params.begin()]);
    }
    rest = after;
    return key;
}

} // namespace

bool IsQualifiedFormOf(std::string_view longer, std::string_view shorter, std::string_view scope)
{
    // Keeps the subtractions below from wrapping around. `::string` passes as a form of `string`,
    // but `std::string` is none of `::string`, since no further scope mark stands in front.
    if (longer.size() < shorter.size() + scope.size())
        return false;
    const size_t start = longer.size() - shorter.size();
    return longer.substr(start) == shorter && longer.substr(start - scope.size(), scope.size()) == scope;
}

void TypeInfo::SetWritten(std::string_view text, std::string_view key)
{
    m_pWritten = text == GetName()->GetText() ? GetName() : Name::GetName(text);
    m_pKey = key == text ? m_pWritten : Name::GetName(key);
}

template <class Rewrite>
void TypeInfo::RewriteKey(Rewrite rewrite)
{
    if (!m_pKey)
        return;
    std::string key;
    // `rewrite` gets `rest` by reference, so the words it takes are skipped here. What it returns
    // may be several words and is not rewritten again.
    for (std::string_view rest = m_pKey->GetText(); !rest.empty();) {
        const std::string_view word = TakeWord(rest);
        key += key.empty() ? "" : " ";
        key += rewrite(word, rest);
    }
    m_pKey = Name::GetName(key);
}

void TypeInfo::KeyTemplateParamsByPlace(const std::vector<std::string_view>& names,
                                        const std::vector<std::string>& bounds)
{
    constexpr std::string_view kScope = "::";
    RewriteKey([&](std::string_view word, std::string_view&) {
        // `T` and `T::type`, but not `Type` nor `ns::T`
        const auto named = std::find_if(names.begin(), names.end(), [&](std::string_view name) {
            // A parameter without a name matches nothing but still takes up its place. With the
            // names `K` and `V`, `std::map < K , V::type >` becomes `std::map < #0 , #1::type >`.
            return !name.empty() && word.substr(0, name.size()) == name &&
                   (word.size() == name.size() || word.substr(name.size(), kScope.size()) == kScope);
        });
        if (named == names.end())
            return std::string(word);
        const size_t place = named - names.begin();
        return "#" + std::to_string(place) + (place < bounds.size() ? bounds[place] : "") +
               std::string(word.substr(named->size()));
    });
}

void TypeInfo::KeyOwnNames(const OwnNames& own)
{
    constexpr std::string_view kScope = "::";
    const std::string_view className = own.className;
    // The cases go from the most specific to the least, and the first that fits decides. Class
    // parameters are renamed ahead of them, so that the later cases see the class's own names.
    RewriteKey([&](std::string_view written, std::string_view& rest) {
        // `U` and `U::type` of `template <class U> void X<U>::f(U)`, but not `ns::U`
        std::string renamed(written);
        const auto param = std::find_if(own.classParams.begin(), own.classParams.end(), [&](const auto& names) {
            return written.substr(0, names.first.size()) == names.first &&
                   (written.size() == names.first.size() ||
                    written.substr(names.first.size(), kScope.size()) == kScope);
        });
        if (param != own.classParams.end())
            renamed = std::string(param->second) + std::string(written.substr(param->first.size()));
        const std::string_view word = renamed;
        // Turns `Box < T > &` into `Box &`, as TakeOwnArguments has taken the arguments from
        // `rest`.
        if (word == className && TakeOwnArguments(rest, own))
            return std::string(word);
        std::string_view member = word;
        if (member.substr(0, className.size()) == className && member.substr(className.size(), kScope.size()) == kScope)
            member.remove_prefix(className.size() + kScope.size());
        const auto alias = own.aliases.find(member);
        // A name followed by `<` is left to the alias templates below, which need its arguments.
        const bool isAlias = alias != own.aliases.end() && alias->second->m_pKey && !BeginsWithWords(rest, "<");
        // A type with marks cannot stand in for one word: with `Id` for `int *`, `const Id` would
        // turn into `const int *`, which is a pointer to const and not a const pointer.
        if (isAlias && IsNameAlone(alias->second->m_pKey->GetText()))
            return std::string(alias->second->m_pKey->GetText());
        if (const auto params = own.aliasParams.find(member); params != own.aliasParams.end() &&
                                                              alias != own.aliases.end() && alias->second->m_pKey &&
                                                              IsNameAlone(alias->second->m_pKey->GetText()))
            if (std::string key = SubstituteArguments(alias->second->m_pKey->GetText(), params->second, rest);
                !key.empty())
                return key;
        if (word.find(kScope) != std::string_view::npos || word == className)
            return std::string(word);
        // An alias that could not be replaced also gets here if it is among the member types, so
        // that `Id` and `X::Id` both end as `X::Id`.
        if (own.memberTypes.count(word) > 0)
            return std::string(className) + std::string(kScope) + std::string(word);
        return (own.isProductClass && own.isProductClass(word) ? std::string(kScope) : std::string()) +
               std::string(word);
    });
}

bool TypeInfo::SameType(const TypeInfo& other) const
{
    // One side without a key is enough to fall back to the names and pointer kinds.
    if (!m_pKey || !other.m_pKey)
        return SameName(other) && m_PointerType == other.m_PointerType;
    return m_pKey == other.m_pKey || SameKey(m_pKey->GetText(), other.m_pKey->GetText());
}
