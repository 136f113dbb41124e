/*
 * Numbers token kinds in one unscoped enum, so kinds pass as plain ints through the recognizers
 * and into make_token. Negative values stand for the scan's own outcomes, and zero for no kind
 * yet. Keywords, operators and literals lie mixed from 1 upward, followed by separate blocks for
 * whitespace, comments, wildcards and the hash signs. Every value is written out, so adding or
 * removing an enumerator leaves the others' numbers alone.
 */
#pragma once

namespace Tavik {

/// The kinds of tokens. Directive heads reuse the low numbers, so a kind means something only together with the
/// token's language; Token::is tests both.
enum CTokens : int {
    // The negative kinds lie below all directive heads, which start at 0, so these four keep their
    // meaning whatever the token's language is.
    TOK_SCAN_WARNING = -4,
    TOK_SCAN_ERROR = -3,
    // Such a token still carries its bytes, so joining the token texts loses nothing. It is
    // usually short, but takes the whole rest of the input when it starts at a zero byte.
    TOK_UNKNOWN = -2,
    TOK_END_OF_INPUT = -1,
    // Recognizers start from this value before a match. TOK_DIR_BARE is 0 as well, so a zero kind
    // alone does not prove that nothing was recognised.
    TOK_NONE = 0,

    TOK_ADD_EQ = 1,  // +=
    // One kind serves the binary operator, the address operator and the reference mark; a parser
    // has to tell them apart by context.
    TOK_AND = 2,     // &
    TOK_AND_AND = 3, // &&
    TOK_AND_EQ = 4,  // &=
    TOK_ASM = 5,
    TOK_ASSIGN = 6, // =
    TOK_AT = 7,     // @
    TOK_AUTO = 8,
    TOK_BOOL = 9,
    // Both words share this kind, so only the token's text tells which value was written.
    TOK_BOOL_VAL = 10, // true, false
    TOK_BREAK = 11,
    TOK_CASE = 12,
    TOK_CATCH = 13,
    TOK_CHAR = 14,
    TOK_CHAR_VAL = 15, // a character literal
    TOK_CLASS = 16,
    TOK_CLOSE_CURLY = 17,
    TOK_CLOSE_ROUND = 18,
    TOK_CLOSE_SQUARE = 19,
    TOK_COLON = 20,
    TOK_COLON_COLON = 21,
    TOK_COMMA = 22,
    TOK_CONST = 23,
    TOK_CONST_CAST = 24,
    TOK_CONTINUE = 25,
    TOK_DECR = 26, // --
    TOK_DEFAULT = 27,
    TOK_DELETE = 28,
    TOK_DIV = 29,    // /
    TOK_DIV_EQ = 30, // /=
    TOK_DO = 31,
    TOK_DOT = 32,
    TOK_DOT_STAR = 33,
    TOK_DOUBLE = 34,
    TOK_DYNAMIC_CAST = 35,
    TOK_ELLIPSIS = 36,
    TOK_ELSE = 37,
    TOK_ENUM = 38,
    TOK_EQUAL = 39, // ==
    TOK_EXPLICIT = 40,
    TOK_EXPORT = 41,
    TOK_EXTERN = 42,
    TOK_FLOAT = 43,
    TOK_FLOAT_VAL = 44,
    TOK_FOR = 45,
    TOK_FRIEND = 46,
    TOK_GREATER_EQ = 47,
    TOK_GOTO = 48,
    TOK_GREATER = 49,
    TOK_ID = 50,
    TOK_IF = 51,
    TOK_INCR = 52, // ++
    TOK_INLINE = 53,
    TOK_INT = 54,
    TOK_INT_VAL = 55,
    TOK_OR_EQ = 56, // |=
    TOK_LESS_EQ = 57,
    TOK_LESS = 58,
    TOK_LONG = 59,
    TOK_LSHIFT = 60,    // <<
    TOK_LSHIFT_EQ = 61, // <<=
    TOK_MINUS = 62,
    TOK_MOD = 63,    // %
    TOK_MOD_EQ = 64, // %=
    TOK_STAR = 65,
    TOK_MUL_EQ = 66, // *=
    TOK_MUTABLE = 67,
    TOK_NAMESPACE = 68,
    TOK_NOT_EQ = 69, // !=
    TOK_NEW = 70,
    TOK_NOT = 71, // !
    TOK_OPEN_CURLY = 72,
    TOK_OPEN_ROUND = 73,
    TOK_OPEN_SQUARE = 74,
    TOK_OPERATOR = 75,
    TOK_OR = 76,    // |
    TOK_OR_OR = 77, // ||
    TOK_PLUS = 78,
    TOK_PRIVATE = 79,
    TOK_PROTECTED = 80,
    TOK_ARROW = 81,      // ->
    TOK_ARROW_STAR = 82, // ->*
    TOK_PUBLIC = 83,
    TOK_QUESTION = 84,
    TOK_REGISTER = 85,
    TOK_REINTERPRET_CAST = 86,
    TOK_RESTRICT = 87,
    TOK_RETURN = 88,
    TOK_XOR = 89,       // ^
    TOK_RSHIFT = 90,    // >>
    TOK_RSHIFT_EQ = 91, // >>=
    TOK_SEMI_COLON = 92,
    TOK_SHORT = 93,
    TOK_SIGNED = 94,
    TOK_SIZEOF = 95,
    TOK_STATIC = 96,
    TOK_STATIC_CAST = 97,
    TOK_STRING_VAL = 98, // a string literal, or inserted code
    TOK_STRUCT = 99,
    TOK_SUB_EQ = 100, // -=
    TOK_SWITCH = 101,
    TOK_TEMPLATE = 102,
    TOK_THIS = 103,
    TOK_THROW = 104, // throw, throws
    TOK_TILDE = 105,
    TOK_TRY = 106,
    TOK_TYPEDEF = 107,
    TOK_TYPEID = 108,
    TOK_TYPENAME = 109,
    TOK_TYPEOF = 110,
    TOK_UNION = 111,
    TOK_UNSIGNED = 112,
    TOK_USING = 113,
    TOK_VIRTUAL = 114,
    TOK_VOID = 115,
    TOK_VOLATILE = 116,
    TOK_WCHAR_T = 117,
    TOK_WHILE = 118,
    TOK_XOR_EQ = 119,   // ^=
    TOK_ZERO_VAL = 120, // the single digit 0
    TOK_CDECL = 121,
    TOK_STDCALL = 122,
    TOK_FASTCALL = 123,
    TOK_INT64 = 124,
    TOK_IF_EXISTS = 125,
    TOK_IF_NOT_EXISTS = 126,

    TOK_ADVICE = 127,
    TOK_ASPECT = 128,
    TOK_POINTCUT = 129,
    TOK_UNKNOWN_T = 130,

    TOK_REFINES = 131,
    TOK_LAYER = 132,
    TOK_SUPER = 133,
    TOK_OVERRIDE = 134,
    TOK_MIXIN = 135,
    TOK_EXTENDS = 136,
    TOK_IMPLEMENTS = 137,
    TOK_INTERFACE = 138,
    TOK_IMPORT = 139,
    // Operators and literals are numbered below this too, so comparing with it does not single out
    // keywords. No enumerator holds 140.
    TOK_LAST_RESERVED = 141,

    TOK_WHITESPACE = 200,
    TOK_LINE_COMMENT = 256, // the two slashes only
    TOK_OPEN_COMMENT = 257,
    TOK_CLOSE_COMMENT = 258,
    TOK_COMMENT_TEXT = 259,
    // The two bounds span 59 numbers, both ends counted, and 359 to 499 stay unused.
    TOK_FIRST_WILDCARD = 300,
    TOK_LAST_WILDCARD = 358,
    TOK_HASH = 500,
    TOK_HASH_HASH = 501,

    // With Token::pre_id.
    TOK_PRE_ASSERT = 1,
    // TOK_AND_AND is 3 too, so one switch over bare kinds cannot have both labels: duplicate case
    // values do not compile.
    TOK_PRE_DEFINE = 3,
    TOK_PRE_ELIF = 5,
    TOK_PRE_ELSE = 6,
    TOK_PRE_ENDIF = 7,
    TOK_PRE_ERROR = 8,
    TOK_PRE_IF = 10,
    TOK_PRE_IFDEF = 11,
    TOK_PRE_IFNDEF = 12,
    TOK_PRE_INCLUDE = 13,
    TOK_PRE_INCLUDE_NEXT = 14,
    TOK_PRE_UNASSERT = 20,
    TOK_PRE_UNDEF = 21,
    TOK_PRE_WARNING = 22,

    // With Token::dir_id.
    TOK_DIR_BARE = 0,
    // The number 1 now has three meanings, with TOK_ADD_EQ and TOK_PRE_ASSERT.
    TOK_DIR_PRAGMA = 1,
    TOK_DIR_LINE = 2,
    TOK_DIR_IDENT = 3,
};

} // namespace Tavik
