/*
 * Translates between access values, token kinds and words by searching one table, so the
 * conversions in both directions read the same rows.
 */
#include "parser/model/AccessTypes.h"

namespace {

struct AccessWord {
    AccessTypes access;
    Tavik::CTokens kind;
    const char* text;
};

constexpr AccessWord kAccessWords[] = {
    {AccessTypes::Public, Tavik::TOK_PUBLIC, "public"},
    {AccessTypes::Private, Tavik::TOK_PRIVATE, "private"},
    {AccessTypes::Protected, Tavik::TOK_PROTECTED, "protected"},
    {AccessTypes::Mixin, Tavik::TOK_MIXIN, "mixin"},
};

const AccessWord& WordOf(AccessTypes access)
{
    for (const AccessWord& word : kAccessWords)
        if (word.access == access)
            return word;
    // None has no row and takes that of Public. The Public row must stay in the table, or this
    // call would repeat without end.
    return WordOf(AccessTypes::Public);
}

} // namespace

AccessTypes ConvertToAccessType(int tokenKind)
{
    for (const AccessWord& word : kAccessWords)
        if (word.kind == tokenKind)
            return word.access;
    return AccessTypes::None;
}

const char* ConvertAccessTypeToString(AccessTypes access)
{
    return WordOf(access).text;
}

Tavik::CTokens ConvertAccessTypeToCToken(AccessTypes access)
{
    return WordOf(access).kind;
}
