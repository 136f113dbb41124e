/*
 * Reads the head of a parsed method into text once, and writes that text out again as declarations
 * under any name. The constructor copies return type, parameters, default values and exception
 * condition out of the tokens, and notes each name it meets as a mention, so that whoever prints
 * the head can find out what has to be declared first. Merge then folds in the declarations of
 * higher layers one at a time, and Declare puts the parts together in the order that C++ asks for.
 * The free functions in front answer single questions about a declaration's tokens and are shared
 * by those steps.
 */
#include "composer/transform/MethodSignature.h"

#include "composer/transform/CodeEdits.h"
#include "composer/transform/CodeText.h"
#include "foundation/StringTokenizer.h"
#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/NodeFuncParams.h"

#include <algorithm>

using namespace Tavik;

namespace {

// GetDeclName compares these with whole words, so a type whose name merely begins with one of
// them, such as inline_t, is kept.
constexpr std::string_view kSpecifiers[] = {"__inline", "__forceinline", "inline",  "virtual",
                                            "override", "static",        "explicit"};

/// What stands between the brackets of `noexcept(...)`; empty without them.
TokenRange NoexceptBrackets(const NodeFuncDecl& decl)
{
    Token* open = NextSignificant(decl.FindInSuffix("noexcept"));
    // The range excludes the brackets themselves, unlike the one of ExplicitCondition, which keeps
    // them.
    return IsKind(open, TOK_OPEN_ROUND) ? TokenRange{NextSignificant(open), PrevSignificant(MatchingBracket(open))}
                                        : TokenRange();
}

} // namespace

TokenRange DeclaratorTail(const NodeFuncDecl& decl)
{
    std::vector<Token*> unclosed;
    if (!decl.GetReturnType())
        return {};
    // A bracket that closes within the return type, as in decltype(x), cancels out. One left open
    // shows that the declarator goes on behind the name: the tokens in front of Handler are "int
    // (*".
    for (Token& token : decl.GetReturnType()->GetTokens())
        if (token.is(TOK_OPEN_ROUND))
            unclosed.push_back(&token);
        else if (token.is(TOK_CLOSE_ROUND) && !unclosed.empty())
            unclosed.pop_back();
    if (unclosed.empty())
        return {};
    Token* close = MatchingBracket(unclosed.back());
    Token* last = close;
    // Starts at the innermost bracket left open and works outwards. For "int (*(*F())(int))[3]"
    // two are open, so outer is 1: the tail begins at the bracket behind F(), takes "(int)", then
    // the outer closing bracket, which brings outer to 0, and last "[3]". A closing bracket met at
    // 0 belongs to something else and ends the tail.
    for (size_t outer = unclosed.size() - 1; last;) {
        Token* next = NextSignificant(last);
        if (IsKind(next, TOK_OPEN_ROUND, TOK_OPEN_SQUARE))
            last = MatchingBracket(next);
        else if (IsKind(next, TOK_CLOSE_ROUND) && outer > 0) {
            last = next;
            --outer;
        } else
            break;
    }
    return last ? TokenRange{close, last} : TokenRange();
}

Str NoexceptCondition(const NodeFuncDecl& decl)
{
    if (!decl.FindInSuffix("noexcept"))
        return IsKind(NextSignificant(NextSignificant(decl.FindInSuffix("throw"))), TOK_CLOSE_ROUND) ? "true" : "";
    // Of the old form only throw() with nothing in its brackets counts as a promise; throw(X)
    // reads as a method that may throw.
    const TokenRange brackets = NoexceptBrackets(decl);
    if (!brackets)
        return "true";
    const Str condition = CodeOf(brackets).Trim();
    // An explicit noexcept(false) becomes the same empty text as no specification, so callers have
    // a single case for "may throw".
    return condition == "false" ? Str() : condition;
}

TokenRange FindExceptionSpecification(const NodeFuncDecl& decl)
{
    // Read up to the body, not in the suffix alone, so that one that vesk gave a defaulted member counts too.
    const NodeFuncParams* params = decl.Params();
    for (Token* token = params ? NextSignificant(params->GetBrace()->GetLastToken()) : nullptr;
         token && !IsKind(token, TOK_OPEN_CURLY, TOK_SEMI_COLON, TOK_ASSIGN, TOK_COLON);
         token = NextSignificant(EndOfGroup(token)))
        if (HasText(token, "noexcept") || token->is(TOK_THROW)) {
            Token* open = NextSignificant(token);
            return {token, IsKind(open, TOK_OPEN_ROUND) ? MatchingBracket(open) : token};
        }
    return {};
}

bool NeverThrows(const NodeFuncDecl& decl)
{
    // Compares text and evaluates nothing: noexcept(sizeof(int) == 4) holds for the compiler, yet
    // gives false here.
    return NoexceptCondition(decl) == "true";
}

TokenRange ExplicitCondition(const NodeFuncDecl& decl)
{
    Token* open = NextSignificant(decl.FindSpecifier(TOK_EXPLICIT));
    return IsKind(open, TOK_OPEN_ROUND) ? TokenRange{open, MatchingBracket(open)} : TokenRange();
}

namespace {

Str ExplicitSpecifier(const NodeFuncDecl& decl)
{
    return decl.FindSpecifier(TOK_EXPLICIT) ? "explicit" + CodeOf(ExplicitCondition(decl)) : Str();
}

} // namespace

MethodSignature::MethodSignature(const NodeFuncDecl& decl)
    : m_bConversion(!decl.GetReturnType()), m_bStatic(decl.GetInfo()->IsStatic()), m_bConst(decl.IsConst()),
      m_NoexceptCondition(NoexceptCondition(decl)), m_Explicit(ExplicitSpecifier(decl))
{
    if (Token* keyword = decl.GetFirstToken(); decl.IsInClassBody() && IsKind(keyword, TOK_TEMPLATE))
        m_TemplateHeader = Read({keyword, MatchingAngle(NextSignificant(keyword))});
    // A declaration without a return type is taken for a conversion, and its target type fills the
    // same field, so a forwarder under an ordinary name has a type to return.
    m_ReturnType = GetDeclName(Read(m_bConversion ? decl.GetConversionType() : decl.GetReturnType()->GetTokens()));
    if (const TokenRange tail = m_bConversion ? TokenRange() : DeclaratorTail(decl)) {
        // Joins the two halves around the name: "int (*" and ")(int)" become "int (*)(int)", which
        // can only be written behind the head.
        m_ReturnType << Read(tail);
        m_bTypeAfterHead = true;
    }
    m_ParamTypes = decl.Params()->GetInfo()->TypesAsString();
    m_TrailingReturnType = Read(decl.GetSuffix().returnType);
    for (int i = 0; i < decl.Params()->GetCount(); ++i) {
        const Declarator& param = decl.Params()->GetParam(i);
        // An unnamed parameter is given a name, because the forwarder has to hand it on in
        // m_Arguments.
        const Str name = param.name ? Str(param.name->view()) : MakeParamName(i, decl.GetTokens());
        Str declaration = Read(param.type);
        declaration << ' ' << name << Read(param.suffix);
        m_Params.push_back({declaration, ReadDefault(param.value, decl), param.value.first});
        m_Arguments << (i > 0 ? "," : "") << PassOn(param, name, true);
    }
    ReadCondition(decl);
}

void MethodSignature::Merge(const NodeFuncDecl& refining)
{
    // A caller through the interface may count on no more than all layers promise.
    const Str condition = NoexceptCondition(refining);
    // Once one layer may throw, the condition stays empty through all later merges. The mentions
    // of the dropped condition go with it, or the interface would have to declare names that its
    // text no longer holds.
    if (condition.IsEmpty() || m_NoexceptCondition.IsEmpty()) {
        m_NoexceptCondition = Str();
        m_Mentions.erase(std::remove_if(m_Mentions.begin(), m_Mentions.end(),
                                        [](const Mention& word) { return word.place == Mention::kInCondition; }),
                         m_Mentions.end());
    } else if (m_NoexceptCondition == "true") {
        m_NoexceptCondition = condition;
        ReadCondition(refining);
    } else if (condition != "true" && condition != m_NoexceptCondition) {
        // Both must hold: noexcept(A) and noexcept(B) give "(A) && (B)", and a third layer with C
        // gives "((A) && (B)) && (C)". The brackets keep an || inside one condition from binding
        // across the &&.
        m_NoexceptCondition = "(" + m_NoexceptCondition + ") && (" + condition + ")";
        ReadCondition(refining);
    }
    if (m_Explicit.IsEmpty())
        m_Explicit = ExplicitSpecifier(refining);
    // Parameters are matched by position, so the refining declaration must have at least as many
    // as this one. A layer without a default leaves the lower one in force.
    for (size_t i = 0; i < m_Params.size(); ++i)
        if (const TokenRange value = refining.Params()->GetParam(static_cast<int>(i)).value) {
            m_Params[i].value = ReadDefault(value, refining);
            m_Params[i].valueStart = value.first;
        }
}

Str MethodSignature::Read(TokenRange code)
{
    for (const Token& token : code)
        if (IsName(&token))
            AddMention(token, Mention::kInType);
    return CodeOf(code);
}

/// A parameter, which `sizeof(n)` may name there, is none of the names that the head takes from around it.
Str MethodSignature::ReadDefault(TokenRange value, const NodeFuncDecl& decl)
{
    for (const Token& token : value)
        if (IsName(&token))
            AddMention(token, decl.Params()->Find(token.view()) < 0 ? Mention::kInDefault : Mention::kInType);
    return CodeOf(value);
}

void MethodSignature::AddMention(const Token& token, Mention::Place place)
{
    const bool isQualified = IsKind(PrevSignificant(&token), TOK_COLON_COLON);
    // Only the token directly in front of the :: is looked at. In A<int>::Node that is the closing
    // angle bracket, so Node counts as qualified but its scope is empty.
    const Token* scope = isQualified ? PrevSignificant(PrevSignificant(&token)) : nullptr;
    m_Mentions.push_back({token.view(), IsKind(NextSignificant(&token), TOK_STAR, TOK_AND, TOK_AND_AND), isQualified,
                          IsName(scope) ? Str(scope->view()) : Str(), place, &token});
}

/// A member of a parameter, or of another scope, is none of the names that the head takes from around it.
void MethodSignature::ReadCondition(const NodeFuncDecl& decl)
{
    for (const Token& token : NoexceptBrackets(decl))
        if (token.is_identifier() && IsUnqualified(token) && decl.Params()->Find(token.view()) < 0)
            AddMention(token, Mention::kInCondition);
}

Str MethodSignature::Declare(const Str& name, const Str& firstParam, bool placesDefaults) const
{
    Str params = firstParam;
    for (const Param& param : m_Params) {
        params << (params.IsEmpty() ? "" : ", ") << param.declaration;
        if (param.value.IsEmpty())
            continue;
        // A preprocessor directive must have a line to itself, hence the breaks on both sides of
        // it. A value without a valid location is written on the same line.
        if (const Location place = param.valueStart->location(); placesDefaults && place.valid())
            params << " =\n" << LineDirective(param.valueStart->first_line(), place.filename().name()) << '\n';
        else
            params << " = ";
        params << param.value;
    }

    // An operator name already holds the type, as in "operator bool() const", so none is written
    // in front. The same conversion under a slot's own name gets its type like any other method,
    // and loses explicit, which is not allowed there.
    const bool isConversion = m_bConversion && name.StartsWith("operator ");
    Str text = m_TemplateHeader.IsEmpty() ? Str() : m_TemplateHeader + " ";
    text << (isConversion       ? (m_Explicit.IsEmpty() ? Str() : m_Explicit + " ")
             : m_bTypeAfterHead ? Str("auto ")
                                : m_ReturnType + " ");
    text << name << '(' << params << ')' << (m_bConst ? " const" : "");
    if (m_NoexceptCondition == "true")
        text << " noexcept";
    else if (!m_NoexceptCondition.IsEmpty())
        text << " noexcept(" << m_NoexceptCondition << ')';
    // The arrow has to come behind const and noexcept: "auto Handler() const noexcept -> int
    // (*)(int)".
    if (m_bTypeAfterHead)
        return text + " -> " + m_ReturnType;
    return m_TrailingReturnType.IsEmpty() ? text : text + " -> " + m_TrailingReturnType;
}

Str MethodSignature::Describe(const Str& name) const
{
    // Parameter names, default values and noexcept stay out, so layers that differ only in these
    // describe the method alike.
    return (m_bStatic ? "static " : "") + m_ReturnType + " " + name + "(" + m_ParamTypes + (m_bConst ? ") const" : ")");
}

Str GetDeclName(const Str& returnType)
{
    Str rest;
    for (CStringTokenizer words(returnType, Str(" ")); words;) {
        const Str word = words.GetNextToken();
        // A type follows each specifier: the last word is the type, which may be named `override`.
        const bool isType = !words && word == "override";
        // "static inline const Node*" comes out as "const Node*".
        if (isType || std::count(std::begin(kSpecifiers), std::end(kSpecifiers), word.View()) == 0)
            rest << word << ' ';
    }
    return rest.Trim();
}
