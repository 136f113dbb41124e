/*
 * Compile-time tables pair spellings with token kinds, in separate lists for C and C++ words,
 * extensions, comments, macros, directives and wildcards. Lists that give one text different
 * kinds, such as kCKeywords and kPreprocessorWords, cannot share an automaton, since a final state
 * holds a single expression. Several spellings may have one kind, so a kind alone does not tell
 * which was read. The wildcards take their kinds from their position, which a static_assert checks
 * against TOK_LAST_WILDCARD.
 */
#pragma once

#include "scanner/CTokens.h"

#include <array>
#include <iterator>

namespace Tavik {

/// Identifiers may hold the characters beyond ASCII: in UTF-8 their bytes run from 0x80 to this one.
inline constexpr int kLastUtf8Byte = 0xF4;

/// Whether a byte is one of those of a UTF-8 character beyond ASCII.
constexpr bool is_beyond_ascii(unsigned char byte)
{
    // The parameter is unsigned so that a byte from a signed char compares as 0 to 255 and not as
    // a negative number. The bytes of "é", 0xC3 and 0xA9, both pass; 0x41 and 0xF5 do not. Only
    // the one byte is tested, not whether its neighbours complete the character.
    return byte >= 0x80 && byte <= kLastUtf8Byte;
}

/// One spelling of a token kind. The automata and the kinds' fixed texts are computed from the lists below.
struct Word {
    // In the lists below this points to a string literal, which lives for the whole run and is not
    // freed.
    const char* text;
    // Several words may share a kind. A recognizer holds it as StateRecord::expression, a signed
    // 16-bit field, so a kind above 32767 would not fit.
    int kind;
};

// Where one entry is a prefix of another, the longest match decides: "<<=" passes through "<" and
// "<<" and ends as TOK_LSHIFT_EQ. Two dots are no entry, so against this list "..x" matches just
// its first dot, and the second is left for the next token. Each kind occurs once here; words such
// as "and" in kCppKeywords give some of them a second spelling.
inline constexpr Word kOperators[] = {
    {"+=", TOK_ADD_EQ},      {"&", TOK_AND},          {"&&", TOK_AND_AND},     {"&=", TOK_AND_EQ},
    {"=", TOK_ASSIGN},       {"@", TOK_AT},           {"}", TOK_CLOSE_CURLY},  {")", TOK_CLOSE_ROUND},
    {"]", TOK_CLOSE_SQUARE}, {":", TOK_COLON},        {"::", TOK_COLON_COLON}, {",", TOK_COMMA},
    {"--", TOK_DECR},        {"/", TOK_DIV},          {"/=", TOK_DIV_EQ},      {".", TOK_DOT},
    {".*", TOK_DOT_STAR},    {"...", TOK_ELLIPSIS},   {"==", TOK_EQUAL},       {">=", TOK_GREATER_EQ},
    {">", TOK_GREATER},      {"++", TOK_INCR},        {"|=", TOK_OR_EQ},       {"<=", TOK_LESS_EQ},
    {"<", TOK_LESS},         {"<<", TOK_LSHIFT},      {"<<=", TOK_LSHIFT_EQ},  {"-", TOK_MINUS},
    {"%", TOK_MOD},          {"%=", TOK_MOD_EQ},      {"*", TOK_STAR},         {"*=", TOK_MUL_EQ},
    {"!=", TOK_NOT_EQ},      {"!", TOK_NOT},          {"{", TOK_OPEN_CURLY},   {"(", TOK_OPEN_ROUND},
    {"[", TOK_OPEN_SQUARE},  {"|", TOK_OR},           {"||", TOK_OR_OR},       {"+", TOK_PLUS},
    {"->", TOK_ARROW},       {"->*", TOK_ARROW_STAR}, {"?", TOK_QUESTION},     {"^", TOK_XOR},
    {">>", TOK_RSHIFT},      {">>=", TOK_RSHIFT_EQ},  {";", TOK_SEMI_COLON},   {"-=", TOK_SUB_EQ},
    {"~", TOK_TILDE},        {"^=", TOK_XOR_EQ}};

// Variants with underscores share the kind of the plain word, so a parser sees TOK_CONST for
// "const", "__const" and "__const__" alike. "_Bool" yields TOK_BOOL, but "bool" is absent and with
// this list alone is no keyword; kCppKeywords adds it. The plain spelling, where there is one,
// comes first in its group, which matters to code that takes the first as the kind's text.
inline constexpr Word kCKeywords[] = {{"asm", TOK_ASM},
                                      {"__asm", TOK_ASM},
                                      {"__asm__", TOK_ASM},
                                      {"auto", TOK_AUTO},
                                      {"_Bool", TOK_BOOL},
                                      {"break", TOK_BREAK},
                                      {"case", TOK_CASE},
                                      {"char", TOK_CHAR},
                                      {"const", TOK_CONST},
                                      {"__const", TOK_CONST},
                                      {"__const__", TOK_CONST},
                                      {"continue", TOK_CONTINUE},
                                      {"default", TOK_DEFAULT},
                                      {"do", TOK_DO},
                                      {"double", TOK_DOUBLE},
                                      {"else", TOK_ELSE},
                                      {"enum", TOK_ENUM},
                                      {"extern", TOK_EXTERN},
                                      {"float", TOK_FLOAT},
                                      {"for", TOK_FOR},
                                      {"goto", TOK_GOTO},
                                      {"if", TOK_IF},
                                      {"inline", TOK_INLINE},
                                      {"__inline", TOK_INLINE},
                                      {"__inline__", TOK_INLINE},
                                      {"int", TOK_INT},
                                      {"long", TOK_LONG},
                                      {"register", TOK_REGISTER},
                                      {"restrict", TOK_RESTRICT},
                                      {"__restrict", TOK_RESTRICT},
                                      {"__restrict__", TOK_RESTRICT},
                                      {"return", TOK_RETURN},
                                      {"short", TOK_SHORT},
                                      {"signed", TOK_SIGNED},
                                      {"__signed", TOK_SIGNED},
                                      {"__signed__", TOK_SIGNED},
                                      {"sizeof", TOK_SIZEOF},
                                      {"static", TOK_STATIC},
                                      {"struct", TOK_STRUCT},
                                      {"switch", TOK_SWITCH},
                                      {"typedef", TOK_TYPEDEF},
                                      {"typeof", TOK_TYPEOF},
                                      {"__typeof", TOK_TYPEOF},
                                      {"__typeof__", TOK_TYPEOF},
                                      {"union", TOK_UNION},
                                      {"unsigned", TOK_UNSIGNED},
                                      {"void", TOK_VOID},
                                      {"volatile", TOK_VOLATILE},
                                      {"__volatile", TOK_VOLATILE},
                                      {"__volatile__", TOK_VOLATILE},
                                      {"wchar_t", TOK_WCHAR_T},
                                      {"__wchar_t", TOK_WCHAR_T},
                                      {"while", TOK_WHILE},
                                      {"__cdecl", TOK_CDECL},
                                      {"_cdecl", TOK_CDECL},
                                      {"__stdcall", TOK_STDCALL},
                                      {"_stdcall", TOK_STDCALL},
                                      {"__fastcall", TOK_FASTCALL},
                                      {"_fastcall", TOK_FASTCALL},
                                      {"__int64", TOK_INT64},
                                      {"__if_exists", TOK_IF_EXISTS},
                                      {"__if_not_exists", TOK_IF_NOT_EXISTS}};

// Holds what C++ adds to kCKeywords without repeating words such as "int", so C++ needs both
// lists. The alternative operator words carry the kind of their symbol: "bitand" and "&" are both
// TOK_AND, "and" and "&&" both TOK_AND_AND, so a parser needs no extra rule for them. "true" and
// "false" share TOK_BOOL_VAL, and only the token's text tells them apart.
inline constexpr Word kCppKeywords[] = {{"bitand", TOK_AND},
                                        {"and", TOK_AND_AND},
                                        {"and_eq", TOK_AND_EQ},
                                        {"bool", TOK_BOOL},
                                        {"true", TOK_BOOL_VAL},
                                        {"false", TOK_BOOL_VAL},
                                        {"catch", TOK_CATCH},
                                        {"class", TOK_CLASS},
                                        {"const_cast", TOK_CONST_CAST},
                                        {"delete", TOK_DELETE},
                                        {"dynamic_cast", TOK_DYNAMIC_CAST},
                                        {"explicit", TOK_EXPLICIT},
                                        {"export", TOK_EXPORT},
                                        {"friend", TOK_FRIEND},
                                        {"or_eq", TOK_OR_EQ},
                                        {"mutable", TOK_MUTABLE},
                                        {"namespace", TOK_NAMESPACE},
                                        {"not_eq", TOK_NOT_EQ},
                                        {"new", TOK_NEW},
                                        {"not", TOK_NOT},
                                        {"operator", TOK_OPERATOR},
                                        {"bitor", TOK_OR},
                                        {"or", TOK_OR_OR},
                                        {"private", TOK_PRIVATE},
                                        {"protected", TOK_PROTECTED},
                                        {"public", TOK_PUBLIC},
                                        {"reinterpret_cast", TOK_REINTERPRET_CAST},
                                        {"xor", TOK_XOR},
                                        {"static_cast", TOK_STATIC_CAST},
                                        {"template", TOK_TEMPLATE},
                                        {"this", TOK_THIS},
                                        {"throw", TOK_THROW},
                                        {"compl", TOK_TILDE},
                                        {"try", TOK_TRY},
                                        {"typeid", TOK_TYPEID},
                                        {"typename", TOK_TYPENAME},
                                        {"using", TOK_USING},
                                        {"virtual", TOK_VIRTUAL},
                                        {"xor_eq", TOK_XOR_EQ}};

// Standard C++ lets a program use these words as names, so an automaton with this list takes them
// away: a variable called layer comes out as TOK_LAYER. "throws" shares TOK_THROW with the C++
// "throw". "import" is TOK_IMPORT here but TOK_PRE_INCLUDE in kPreprocessorWords.
inline constexpr Word kFeatureKeywords[] = {
    {"refines", TOK_REFINES}, {"layer", TOK_LAYER},     {"super", TOK_SUPER},           {"override", TOK_OVERRIDE},
    {"mixin", TOK_MIXIN},     {"extends", TOK_EXTENDS}, {"implements", TOK_IMPLEMENTS}, {"interface", TOK_INTERFACE},
    {"import", TOK_IMPORT},   {"throws", TOK_THROW}};

// This list too reserves names that plain C++ code may use, such as aspect. None of its texts
// occurs in another list, so it can join them without a clash.
inline constexpr Word kAspectKeywords[] = {
    {"advice", TOK_ADVICE}, {"aspect", TOK_ASPECT}, {"pointcut", TOK_POINTCUT}, {"__unknown_t", TOK_UNKNOWN_T}};

inline constexpr Word kCommentOpeners[] = {{"//", TOK_LINE_COMMENT}, {"/*", TOK_OPEN_COMMENT}};

// The longest match reads "###" as "##" and then "#". The directive words below are spelled
// without the "#".
inline constexpr Word kMacroOperators[] = {{"#", TOK_HASH}, {"##", TOK_HASH_HASH}};

// "if" and "else" are also in kCKeywords, and "import" in kFeatureKeywords, with other kinds, so
// the place of a word has to settle which list applies before it is looked up. "include" and
// "import" share TOK_PRE_INCLUDE and differ only in their text. VordelRecognizer::spells judges
// the state after the last byte, so "ifdef" is not taken for the "if" it starts with.
inline constexpr Word kPreprocessorWords[] = {{"assert", TOK_PRE_ASSERT},
                                              {"define", TOK_PRE_DEFINE},
                                              {"elif", TOK_PRE_ELIF},
                                              {"else", TOK_PRE_ELSE},
                                              {"endif", TOK_PRE_ENDIF},
                                              {"error", TOK_PRE_ERROR},
                                              {"if", TOK_PRE_IF},
                                              {"ifdef", TOK_PRE_IFDEF},
                                              {"ifndef", TOK_PRE_IFNDEF},
                                              {"include", TOK_PRE_INCLUDE},
                                              {"import", TOK_PRE_INCLUDE},
                                              {"include_next", TOK_PRE_INCLUDE_NEXT},
                                              {"unassert", TOK_PRE_UNASSERT},
                                              {"undef", TOK_PRE_UNDEF},
                                              {"warning", TOK_PRE_WARNING}};

// An ordinary program may use "line" or "ident" as a name, so these words, too, mean a directive
// only where one can stand.
inline constexpr Word kDirectiveWords[] = {
    {"pragma", TOK_DIR_PRAGMA}, {"line", TOK_DIR_LINE}, {"ident", TOK_DIR_IDENT}};

/// In the order of their kinds.
inline constexpr const char* kWildcardTexts[] = {"\\and",
                                                 "\\or",
                                                 "\\xor",
                                                 "\\seq",
                                                 "\\if",
                                                 "\\elif",
                                                 "\\endif",
                                                 "\\not",
                                                 "\\exact",
                                                 "\\first",
                                                 "\\last",
                                                 "\\leaf",
                                                 "\\prune",
                                                 "\\collect",
                                                 "\\nodename",
                                                 "\\element",
                                                 "\\do-expression",
                                                 "\\do-expression-list",
                                                 "\\do-id-expression",
                                                 "\\do-identifier",
                                                 "\\do-decl-specifier",
                                                 "\\do-decl-specifier-seq",
                                                 "\\do-init-declarator-list",
                                                 "\\do-init-declarator",
                                                 "\\do-declarator",
                                                 "\\do-initializer",
                                                 "\\do-parameter-declaration-clause",
                                                 "\\do-function-body",
                                                 "\\do-class-specifier",
                                                 "\\do-member-specification",
                                                 "\\do-member-declaration",
                                                 "\\do-base-clause",
                                                 "\\do-ctor-initializer",
                                                 "\\do-mem-initializer",
                                                 "\\do-statement",
                                                 "\\do-statement-seq",
                                                 "\\any-expression",
                                                 "\\any-expression-list",
                                                 "\\any-id-expression",
                                                 "\\any-identifier",
                                                 "\\any-decl-specifier",
                                                 "\\any-decl-specifier-seq",
                                                 "\\any-init-declarator-list",
                                                 "\\any-init-declarator",
                                                 "\\any-declarator",
                                                 "\\any-initializer",
                                                 "\\any-parameter-declaration-clause",
                                                 "\\any-function-body",
                                                 "\\any-class-specifier",
                                                 "\\any-member-specification",
                                                 "\\any-member-declaration",
                                                 "\\any-base-clause",
                                                 "\\any-ctor-initializer",
                                                 "\\any-mem-initializer",
                                                 "\\any-statement",
                                                 "\\any-statement-seq",
                                                 "\\is-class",
                                                 "\\is-enum",
                                                 "\\is-typedef"};

// The lambda is called on the spot because a constexpr array cannot be filled by a loop after its
// definition. The index gives the kind: the first text gets TOK_FIRST_WILDCARD, and the last, at
// index 58, gets TOK_FIRST_WILDCARD + 58. A text inserted in the middle shifts the kinds of those
// behind it, and the enumerators have to move with it.
inline constexpr auto kWildcardWords = [] {
    // The size follows from the texts. The braces matter: before C++20 a constexpr function may
    // not define an uninitialized variable.
    std::array<Word, std::size(kWildcardTexts)> words{};
    // The cast keeps the sum an int; with a std::size_t in it, the braces would reject the
    // narrowing to Word::kind.
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = {kWildcardTexts[i], TOK_FIRST_WILDCARD + static_cast<int>(i)};
    return words;
}();
// A text or a wildcard kind added on one side alone changes just one of these values and stops the
// build. Only the last kind is compared: two texts swapped in the middle still pass and trade
// their kinds.
static_assert(kWildcardWords.back().kind == TOK_LAST_WILDCARD);

} // namespace Tavik
