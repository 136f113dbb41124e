#include "composer/transform/CodeEdits.h"

#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/NodeTemplateDef.h"
#include "parser/tree/NodeType.h"

#include <algorithm>

using namespace Tavik;

namespace {

constexpr bool kNever = false;

/// The last token of a type that is not a `const` or "...".
const Token* LastOfType(TokenRange type)
{
    const Token* last = type.last;
    while (last != type.first && IsKind(last, TOK_CONST, TOK_ELLIPSIS))
        last = PrevSignificant(last);
    return last;
}

} // namespace

TokenRange ReadFuncName(Token* first)
{
    if (IsName(first))
        return {first, first};
    if (!IsKind(first, TOK_OPERATOR))
        return {};
    // An operator's symbol, brackets whole, is its name where no template arguments follow, called or not, as in
    // `&super::operator()`.
    Token* symbol = NextSignificant(first);
    if (IsKind(symbol, TOK_OPEN_ROUND, TOK_OPEN_SQUARE))
        symbol = EndOfGroup(symbol);
    if (symbol && !IsWord(symbol) && !symbol->is(TOK_COLON_COLON) && !IsKind(NextSignificant(symbol), TOK_LESS))
        return {first, symbol};
    // The token after the keyword always belongs to the name, be it the "(" of `operator()`.
    for (Token* last = NextSignificant(first); last && !last->is(TOK_SEMI_COLON); last = NextSignificant(last))
        if (IsKind(NextSignificant(last), TOK_OPEN_ROUND))
            return {first, last};
    return {};
}

bool StartsLambda(const Token& open)
{
    const Token* before = PrevSignificant(&open);
    return !IsName(before) && !IsKind(before, TOK_CLOSE_ROUND, TOK_CLOSE_SQUARE, TOK_DELETE, TOK_OPERATOR);
}

Token* FindLambdaBody(const Token& capturesEnd)
{
    Token* token = NextSignificant(&capturesEnd);
    if (HasText(token, "<") && MatchingAngle(token))
        token = NextSignificant(MatchingAngle(token));
    while (token && !IsKind(token, TOK_OPEN_CURLY, TOK_SEMI_COLON, TOK_CLOSE_CURLY))
        token = NextSignificant(EndOfGroup(token));
    return IsKind(token, TOK_OPEN_CURLY) ? token : nullptr;
}

bool IsUnqualified(const Token& name)
{
    return !IsKind(PrevSignificant(&name), TOK_DOT, TOK_ARROW, TOK_COLON_COLON);
}

namespace {

/// The parameter of `above` at the place of the one of `below` that the token names; null for any other token.
const Token* ParamAtSamePlace(const Token& name, const std::vector<TemplateParam>& below,
                              const std::vector<TemplateParam>& above)
{
    if (!IsName(&name) || !IsUnqualified(name))
        return nullptr;
    const auto named = std::find_if(below.begin(), below.end(), [&](const TemplateParam& param) {
        return param.name && param.name->view() == name.view();
    });
    const auto place = static_cast<size_t>(named - below.begin());
    return named != below.end() && place < above.size() ? above[place].name : nullptr;
}

/// The parameters of the class template as the function names them: in the header in front of a definition after
/// the class, which comes first, or else in the head of the class of its layer.
std::vector<TemplateParam> ClassTemplateParams(const NodeFuncDecl& decl)
{
    const NodeClassDef* owner = decl.GetClass();
    const NodeTemplateDef* header = owner ? owner->Decl()->GetTemplDef() : nullptr;
    if (!header)
        return {};
    if (decl.IsInClassBody())
        return ReadTemplateParams(*header->GetFirstToken());
    return IsKind(decl.GetFirstToken(), TOK_TEMPLATE) ? ReadTemplateParams(*decl.GetFirstToken())
                                                      : std::vector<TemplateParam>();
}

} // namespace

const Token* TemplateParamAbove(const Token& name, const NodeFuncDecl& from, const NodeFuncDecl& to)
{
    if (!from.IsTemplate() || !to.IsTemplate())
        return nullptr;
    return ParamAtSamePlace(name, from.GetOwnTemplateParams(), to.GetOwnTemplateParams());
}

const Token* ClassTemplateParamAbove(const Token& name, const NodeFuncDecl& from, const NodeFuncDecl& to)
{
    return ParamAtSamePlace(name, ClassTemplateParams(from), ClassTemplateParams(to));
}

Str CodeForTemplateAbove(TokenRange code, const NodeFuncDecl& from, const NodeFuncDecl& to)
{
    if (!from.IsTemplate() || !to.IsTemplate())
        return CodeOf(code);
    // read once for the whole code
    const std::vector<TemplateParam> below = from.GetOwnTemplateParams();
    const std::vector<TemplateParam> above = to.GetOwnTemplateParams();
    return CodeOf(code, [&](const Token& token) {
        const Token* param = ParamAtSamePlace(token, below, above);
        return param ? param->view() : token.view();
    });
}

bool Mentions(TokenRange range, std::string_view word)
{
    for (const Token& token : range)
        if (token.view() == word && token.is_code())
            return true;
    return false;
}

TokenRange FindRestOfField(const VarDeclInfo& field)
{
    const Token* name = field.GetVarNode() ? field.GetVarNode()->GetIdNode()->GetLastToken() : nullptr;
    Token* first = NextSignificant(name);
    for (Token* token = first; token && !token->is(TOK_CLOSE_CURLY); token = NextSignificant(EndOfGroup(token)))
        if (IsKind(token, TOK_COMMA, TOK_SEMI_COLON))
            return {first, token};
    return {};
}

bool IsCopyOrMove(const NodeFuncDecl& constructor, const Str& className)
{
    if (constructor.Params()->GetCount() != 1 || constructor.IsTemplate())
        return false;
    const TypeInfo& type = *constructor.Params()->GetInfo()->GetParam(0).GetType();
    return type.PointerType() == PointerTypes::Reference && type.GetName()->GetText() == className;
}

bool IsAssignment(const NodeFuncDecl& decl)
{
    const Token* name = decl.GetNameNode()->GetFirstToken();
    return IsKind(name, TOK_OPERATOR) && IsKind(NextSignificant(name), TOK_ASSIGN);
}

bool HasDeducedReturnType(const NodeFuncDecl& decl)
{
    const NodeType* type = decl.GetReturnType();
    return type && !decl.GetSuffix().returnType && Mentions({type->GetFirstToken(), type->GetLastToken()}, "auto");
}

bool TakesNoArguments(const NodeFuncDecl& decl)
{
    return decl.Params()->GetCount() == 0 || decl.Params()->GetParam(0).value;
}

bool TakesArgumentCount(const NodeFuncDecl& decl, int count)
{
    const NodeFuncParams& params = *decl.Params();
    int required = 0;
    while (required < params.GetCount() && !params.GetParam(required).value)
        ++required;
    return count >= required && count <= params.GetCount();
}

int CountArguments(TokenRange brackets)
{
    int count = 0;
    for (Tavik::Token* token = NextSignificant(brackets.first); token && token != brackets.last;
         token = NextSignificant(EndOfGroup(token)))
        if (count == 0 || token->is(Tavik::TOK_COMMA))
            ++count;
    return count;
}

bool TakesCVarargs(const NodeFuncDecl& decl)
{
    const NodeFuncParams& params = *decl.Params();
    return params.GetCount() > 0 && params.GetParam(params.GetCount() - 1).IsEllipsis();
}

bool DeducesReturnType(const NodeFuncDecl& decl)
{
    const NodeType* type = decl.GetReturnType();
    return type && Mentions(type->GetTokens(), "auto") && !decl.GetSuffix().returnType;
}

void ReplaceTokens(TokenRange range, const char* text)
{
    if (range.first != range.last)
        RemoveTokens({range.first->next(), range.last});
    range.first->text(text);
}

void RemoveIfPresent(Token* token)
{
    if (token)
        RemoveToken(*token);
}

void CommentOut(TokenRange range)
{
    const Str code = CodeOf(range).Replace("*/", "* /").Replace("/*", "/ *");
    bool inDirective = false;
    for (Token& token : range) {
        inDirective = (inDirective || IsDirective(token)) && !token.is_lineFeed();
        if (!inDirective && !IsBlank(token))
            token.condition(&kNever);
    }
    InsertBefore(*range.first, "/* " + code + " */");
}

void PrependToList(Token& open, const Str& text, const bool* condition)
{
    const bool isEmpty = IsKind(NextSignificant(&open), TOK_CLOSE_ROUND, TOK_CLOSE_CURLY);
    InsertAfter(open, isEmpty ? text : text + ", ")->condition(condition);
}

void PrependArgument(Token& name, const Str& text, const bool* condition)
{
    Token* next = NextSignificant(&name);
    if (IsKind(next, TOK_OPEN_ROUND, TOK_OPEN_CURLY))
        PrependToList(*next, text, condition);
    else
        InsertAfter(name, "(" + text + ")")->condition(condition);
}

Str MakeParamName(int index, TokenRange code)
{
    const Str name = Str("unnamed_") << index + 1;
    Str candidate = name;
    for (int suffix = 2; Mentions(code, candidate.View()); ++suffix)
        candidate = Str(name) << '_' << suffix;
    return candidate;
}

void NameParameters(NodeFuncDef& def)
{
    NodeFuncParams& params = *def.Params();
    for (int i = 0; i < params.GetCount(); ++i)
        if (!params.GetParam(i).name && !params.GetParam(i).IsEllipsis())
            params.SetParamName(i, MakeParamName(i, {def.GetFirstToken(), def.GetLastToken()}));
}

Str PassOn(const Declarator& param, const Str& name, bool mayMove)
{
    const Token* last = LastOfType(param.type);
    const bool isObject = !param.suffix && (IsName(last) || IsKind(last, TOK_GREATER, TOK_RSHIFT));
    Str argument = name;
    if (IsKind(last, TOK_AND_AND) || (isObject && mayMove))
        argument = "static_cast<decltype(" + name + ")&&>(" + name + ")";
    return IsKind(param.type.last, TOK_ELLIPSIS) ? argument + "..." : argument;
}

Str PassOnParameters(NodeFuncDef& def, const char* separator, bool isLastUse,
                     const std::function<bool(int)>& isTakenByReference)
{
    NameParameters(def);
    NodeFuncParams& params = *def.Params();
    const bool isJavaLike = IsJavaLike(def.GetLanguage());
    Str arguments;
    for (int i = 0; i < params.GetCount(); ++i) {
        const Declarator& param = params.GetParam(i);
        if (!param.name)
            continue;
        const Str name = param.name->view();
        arguments << (i > 0 ? separator : "");
        const bool isKept = isTakenByReference && isTakenByReference(i);
        if (!isJavaLike)
            arguments << PassOn(param, name, !isKept && (isLastUse || !Mentions(def.Body()->GetTokens(), name.View())));
        else if (HasText(param.type.first, "ref") || HasText(param.type.first, "out"))
            arguments << param.type.first->view() << ' ' << name;
        else
            arguments << name;
    }
    return arguments;
}

Qualifiers OwnQualifiers(const Declarator& param)
{
    Qualifiers own;
    for (Token* token = param.type.first; token; token = NextSignificant(token)) {
        if (token->is(TOK_STAR))
            own = {};
        own.isConst = own.isConst || token->is(TOK_CONST);
        own.isVolatile = own.isVolatile || token->is(TOK_VOLATILE);
        token = EndOfGroup(token); // `std::vector<const int>`, `decltype(...)`
        if (!token || token == param.type.last)
            break;
    }
    return own;
}

bool CanTakeByReference(const Declarator& param)
{
    if (param.IsEllipsis() || param.suffix || IsKind(PrevSignificant(param.name), TOK_OPEN_ROUND))
        return false;
    const Token* last = IsKind(param.type.last, TOK_ELLIPSIS) ? PrevSignificant(param.type.last) : param.type.last;
    return !IsKind(last, TOK_AND, TOK_AND_AND);
}
