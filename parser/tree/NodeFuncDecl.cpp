/*
 * Builds the node of a function's head, finds or makes the FuncInfo that goes with it, and
 * rewrites the head's tokens on request. The constructor fills the child slots and the keys of the
 * parameters first, since the lookup in GetInfo compares them. Questions about specifiers and
 * attributes are answered by walking the tokens anew through FindBeforeName, so they see earlier
 * edits. New specifiers and attributes are written through LinkBefore, which also moves the start
 * of the head where needed. DefineAsEmpty and DefineByExpression both end in MakeDefinition, which
 * wraps the declaration in a NodeFuncDef.
 */
#include "parser/tree/NodeFuncDecl.h"

#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/NodeTemplateDef.h"

using namespace Tavik;

namespace {

AOPInfo::AopTypes AopTypeOf(const NodeID& name)
{
    if (name.HasModifier(TOK_POINTCUT))
        return AOPInfo::AopTypes::Pointcut;
    return name.HasModifier(TOK_ADVICE) ? AOPInfo::AopTypes::Advice : AOPInfo::AopTypes::Ordinary;
}

bool IsAllocationOperator(const NodeID& name)
{
    return name.IsOperator() && IsKind(NextSignificant(name.GetSimpleNameTokens().first), TOK_NEW, TOK_DELETE);
}

/// Where a specifier can go: in front of the type, but after a macro in front of it, which may be an attribute.
Token* PlaceForSpecifier(const NodeType& type)
{
    Token* place = type.GetFirstToken();
    // For `EXPORT int f()` this moves from `EXPORT` to `int`. It stays on the type's last token,
    // and on a name that no word follows, as in `HANDLE* f()`, where the name is the type itself.
    while (IsMacroName(place) && place != type.GetLastToken() && IsWord(NextSignificant(place)))
        place = NextSignificant(place);
    return place;
}

bool TakesPlaceholder(const NodeFuncParams& params)
{
    for (int i = 0; i < params.GetCount(); ++i)
        for (const Token& token : params.GetParam(i).type)
            if (token.is(TOK_AUTO))
                return true;
    return false;
}

/// The `template` that begins the function's own template parameters, or null. The headers in front of a member
/// defined after its class are first those of the class templates that its name stands in.
const Token* OwnTemplateHeader(const Token* first, const NodeID& nameNode)
{
    // `template <class T> template <class U> void Box<T>::Put(U)` has two headers and one ">" in
    // front of "::", so the last header is the function's own. `template <class T> void
    // Box<T>::Clear()` has one of each, so the result is null.
    std::vector<const Token*> headers;
    for (const Token* token = first; IsKind(token, TOK_TEMPLATE);) {
        headers.push_back(token);
        const Token* close = MatchingAngle(NextSignificant(token));
        token = close ? NextSignificant(close) : nullptr;
    }
    size_t classTemplates = 0;
    const TokenRange name = nameNode.GetTokens();
    for (const Token* token = name.first; token && token != name.last; token = NextSignificant(token))
        classTemplates += IsKind(token, TOK_GREATER, TOK_RSHIFT) && IsKind(NextSignificant(token), TOK_COLON_COLON);
    return headers.size() > classTemplates ? headers.back() : nullptr;
}

/// What each Java type parameter's bound adds to its place in a key, its names of type parameters by their places:
/// "@extendsComparable<#0>" for `T extends Comparable<T>`, nothing for `T` alone.
std::vector<std::string> TypeParamBounds(const std::vector<TemplateParam>& params,
                                         const std::vector<std::string_view>& names, const Token* close)
{
    std::vector<std::string> bounds;
    for (size_t i = 0; i < params.size(); ++i) {
        std::string bound;
        // The slice of a parameter runs up to the first token of the next one and so takes in the
        // comma between them, which is cut off below. `<V extends List<K>, K>` gives
        // "@extendsList<#1>" and an empty string; the empty one keeps the places in step with
        // `params`.
        const Token* end = i + 1 < params.size() ? params[i + 1].first : close;
        for (const Token* token = params[i].name ? NextSignificant(params[i].name) : nullptr; token && token != end;
             token = NextSignificant(token)) {
            const auto named = std::find(names.begin(), names.end(), token->view());
            bound += named == names.end() ? std::string(token->view()) : "#" + std::to_string(named - names.begin());
        }
        if (!bound.empty() && bound.back() == ',')
            bound.pop_back();
        bounds.push_back(bound.empty() ? bound : "@" + bound);
    }
    return bounds;
}

/// Whether a directive stands between two tokens of one file; so it counts where `last` does not follow `first`.
bool IsDirectiveBetween(const Token& first, const Token& last)
{
    for (const Token* token = first.next(); token; token = token->next()) {
        if (token == &last)
            return false;
        if (token->is_preprocessor())
            return true;
    }
    // The list ended without `last`, so the order of the two is unknown. A true answer keeps
    // GetInfo from taking the second declaration for another overload.
    return true;
}

} // namespace

NodeFuncDecl::NodeFuncDecl(ParsePool& pool, InfoWithMembers& owner, const FuncHead& head)
    : FuncNode(NodeTypes::FuncDecl), m_Pool(pool), m_Suffix(head.suffix), m_pTypeParams(head.typeParams),
      m_bTemplate(head.isTemplate || TakesPlaceholder(*head.params)), m_bFriend(head.isFriend)
{
    UseSlotStorage(m_Slots, kSlotCount);
    SetFirstToken(head.first);
    SetChildren({head.returnType, head.tilde, head.name, head.params, head.constModifier});
    const Token* mark = m_Suffix.referenceMark;
    // A trailing `volatile`, "&" or "&&" is part of what tells overloads apart, so it goes into
    // the parameters before the lookup.
    head.params->GetInfo()->SetObjectQualifiers(m_Suffix.volatileWord != nullptr, mark ? mark->view() : "");
    // Names of template parameters may differ between declarations: `template <class T> void f(T)`
    // and `template <class U> void f(U)` are one function, so their places count instead. A
    // placeholder parameter alone has no names to replace.
    if (head.isTemplate) {
        const std::vector<TemplateParam> params = GetOwnTemplateParams();
        std::vector<std::string_view> names;
        names.reserve(params.size());
        for (const TemplateParam& param : params)
            names.push_back(param.name ? param.name->view() : std::string_view());
        head.params->GetInfo()->KeyTemplateParamsByPlace(
            names,
            m_pTypeParams ? TypeParamBounds(params, names, MatchingAngle(m_pTypeParams)) : std::vector<std::string>());
    }
    // Needs the name, tilde, parameters and suffix set above, and comes before anything that uses
    // m_pInfo.
    m_pInfo = &GetInfo(owner);
    m_pInfo->SetParams(*head.params->GetInfo());
    if (head.returnType)
        SetReturnTypeInfo(*head.returnType->GetInfo());
    if (IsPure())
        m_pInfo->SetIsAbstract();
}

FuncInfo& NodeFuncDecl::GetInfo(const InfoWithMembers& owner)
{
    NodeID& name = *Slot<NodeID>(kNameSlot);
    const AOPInfo::AopTypes aopType = AopTypeOf(name);
    FuncInfo* known = owner.FindFuncInfo(*name.GetName(), aopType, Params()->GetInfo(), GetTilde(), IsConst());
    if (known && known->GetDecl()) {
        // A file's entry also holds the members of classes that the file does not define. A C# member has no
        // declaration apart from its definition, so a static and an instance constructor of a class are two.
        const NodeFuncDecl& first = *known->GetDecl();
        const bool isOther = GetLanguage() == NodeLanguage::CSharp &&
                             (first.FindSpecifier(TOK_STATIC) == nullptr) != (FindSpecifier(TOK_STATIC) == nullptr);
        // A class body declares each member once, so a second declaration in it whose types are spelt with other
        // qualifiers (`Put(Kind)`, `Put(Lamp::Kind)`) is another overload; but not where a directive between the two
        // may make them alternatives.
        const bool isOtherOverload = first.IsInClassBody() && !name.IsQualified() && known->GetParams() &&
                                     !known->GetParams()->SameSpelling(*Params()->GetInfo()) &&
                                     !IsDirectiveBetween(*first.GetLastToken(), *GetFirstToken());
        // Shares the entry if the first declaration belongs to a class known here or has the same
        // qualified name. So `A::Run` and `B::Run` get entries of their own when neither class is
        // defined in the file, even if the lookup for one finds the other.
        if ((first.GetClass() || first.GetQualName() == name.GetQualName()) && !isOther && !isOtherOverload)
            return *known;
    }
    auto& info = m_Pool.Make<FuncInfo>(*this, *name.GetName());
    info.GetAOPInfo().SetType(aopType);
    info.SetIsConst(IsConst());
    return info;
}

std::vector<TemplateParam> NodeFuncDecl::GetOwnTemplateParams() const
{
    if (m_pTypeParams)
        return ReadTypeParams(*m_pTypeParams);
    const Token* header = OwnTemplateHeader(GetFirstToken(), *GetNameNode());
    return header ? ReadTemplateParams(*header) : std::vector<TemplateParam>();
}

TokenRange NodeFuncDecl::GetNameTokens() const
{
    TokenRange name = GetNameNode()->GetTokens();
    // The "~" of `~Lamp` stands in front of the name's own tokens; in `Lamp::~Lamp` it already
    // lies inside them.
    if (GetTilde() && !GetNameNode()->IsQualified())
        name.first = GetTilde()->GetToken();
    return name;
}

void NodeFuncDecl::SetClass(NodeClassDef* classDef)
{
    m_pClass = classDef;
    // The class decides whether this is a constructor or a destructor, so the entry has to hear of
    // it.
    m_pInfo->OnChange();
}

bool NodeFuncDecl::IsInClassBody() const
{
    const Node* block = IsHead() ? GetParent()->GetParent() : GetParent();
    while (block && IsKind(block->GetParent(), NodeTypes::Block)) // an anonymous union
        block = block->GetParent();
    return block && IsKind(block->GetParent(), NodeTypes::ClassDef);
}

/// The walk passes over brackets whole, so it does not meet a name that stands inside them, as in
/// `int (*Pick())(int)` or `int (max)()`: there it ends at the parameters or with the declaration, before the words
/// of the next one.
template <class Matches>
Token* NodeFuncDecl::FindBeforeName(Matches matches) const
{
    const Token* name = GetNameNode()->GetFirstToken();
    const Token* params = Params()->GetBrace()->GetFirstToken();
    const Token* end = NextInBranch(GetLastToken());
    for (Token* token = GetFirstToken(); token && token != name && token != params && token != end;
         token = NextInBranch(EndOfGroup(token))) {
        if (matches(*token))
            return token;
    }
    return nullptr;
}

Token* NodeFuncDecl::FindSpecifier(CTokens kind) const
{
    const NodeType* type = GetReturnType();
    return FindBeforeName(
        [kind, type](const Token& token) { return token.is(kind) && !(type && type->IsNamedBy(token)); });
}

Token* NodeFuncDecl::FindSpecifier(std::string_view word) const
{
    return FindBeforeName([word](const Token& token) { return token.is_identifier() && HasText(&token, word); });
}

Token* NodeFuncDecl::FindInSuffix(std::string_view word) const
{
    const Token* end = NextInBranch(m_Suffix.tokens.last);
    for (Token* token = m_Suffix.tokens.first; token && token != end; token = NextInBranch(EndOfGroup(token))) {
        if (HasText(token, word))
            return token;
    }
    return nullptr;
}

bool NodeFuncDecl::NameIsClassName() const
{
    // Compares the addresses of the Name objects, not their text, so equal names must be one
    // object.
    return m_pClass && m_pClass->GetName() == GetName();
}

TokenRange NodeFuncDecl::GetConversionType() const
{
    if (GetReturnType() || !GetNameNode()->IsOperator())
        return {};
    const TokenRange name = GetNameNode()->GetSimpleNameTokens();
    return name.first == name.last ? TokenRange() : TokenRange{NextSignificant(name.first), name.last};
}

void NodeFuncDecl::JoinFunctionOf(const NodeFuncDecl& other)
{
    m_pInfo = other.m_pInfo;
    // A definition that the other function already has stays; otherwise the entry and its first
    // declaration both learn of this one's.
    if (!m_pDef || m_pInfo->GetDef())
        return;
    m_pInfo->SetDef(*m_pDef);
    m_pInfo->GetDecl()->SetDef(m_pDef);
}

bool NodeFuncDecl::IsSame(const NodeFuncDecl& other) const
{
    if (m_pInfo == other.m_pInfo)
        return true;
    if (GetQualName() != other.GetQualName() || m_bFriend != other.m_bFriend)
        return false;
    return m_pInfo->IsConstructor() == other.m_pInfo->IsConstructor() && m_pInfo->IsSame(*other.m_pInfo);
}

Str NodeFuncDecl::AsString() const
{
    Str text;
    if (GetReturnType())
        text << GetReturnType()->AsString() << ' ';
    text << (IsDestructor() ? "~" : "") << GetNameNode()->AsString() << Params()->AsString();
    if (Modifier())
        text << Modifier()->AsString();
    if (m_Suffix.returnType)
        text << " -> " << CodeOf(m_Suffix.returnType);
    return text;
}

bool NodeFuncDecl::Rename(const char* text)
{
    NodeID& name = *GetNameNode();
    // Both facts are read before the name's tokens change, because a plain name no longer tells
    // them. `operator bool()` renamed to `ToBool` becomes `bool ToBool()`, and a member `operator
    // new` gets the `static` that the language implies for it.
    const Str conversionType = CodeOf(GetConversionType());
    const bool isImplicitlyStatic = IsAllocationOperator(name) && IsInClassBody() && !FindSpecifier(TOK_STATIC);

    const bool isRenamed = name.Rename(text, true);
    m_pInfo->SetName(*name.GetName());
    if (name.IsOperator())
        return isRenamed;

    if (!conversionType.IsEmpty())
        SetReturnType(conversionType);
    if (isImplicitlyStatic && GetReturnType()) {
        InsertSpecifier(new Token(TOK_STATIC, Token::keyword_id));
        GetReturnType()->SetIsStatic();
    }
    return isRenamed;
}

void NodeFuncDecl::SetIsInline()
{
    const NodeLanguage language = GetLanguage();
    if ((language != NodeLanguage::Cpp && language != NodeLanguage::Unknown) || !GetReturnType())
        return;

    const char* word = m_bMsVc ? "__forceinline" : "inline";
    if (Token* written = FindSpecifier(TOK_INLINE))
        written->text(word);
    else
        InsertSpecifier(new Token(TOK_INLINE, Token::keyword_id, word));
    // The word goes from the text and the flag from the entry below, so the two agree: `virtual
    // int Get()` becomes `inline int Get()`.
    if (Token* virtualWord = FindSpecifier(TOK_VIRTUAL))
        RemoveToken(*virtualWord);
    m_pInfo->SetIsInline(true);
    m_pInfo->SetIsVirtual(false);
}

void NodeFuncDecl::AddSpecifier(CTokens kind)
{
    InsertSpecifier(new Token(kind, Token::keyword_id));
}

void NodeFuncDecl::AddSpecifier(const char* word)
{
    InsertSpecifier(new Token(TOK_ID, Token::identifier_id, word));
}

std::vector<TokenRange> NodeFuncDecl::GetAttributes() const
{
    std::vector<TokenRange> attributes;
    // Uses the search as a plain loop: the answer is always false, so the walk goes on to its end
    // and its result is ignored. An attribute written by AddAttribute is a single token, a parsed
    // one runs from the outer "[" to its match.
    FindBeforeName([&attributes](Token& token) {
        if (token.view().substr(0, 2) == "[[") // one that AddAttribute wrote
            attributes.push_back({&token, &token});
        else if (token.is(TOK_OPEN_SQUARE) && IsKind(NextInBranch(&token), TOK_OPEN_SQUARE))
            attributes.push_back({&token, MatchingBracket(&token)});
        return false;
    });
    return attributes;
}

void NodeFuncDecl::AddAttribute(const Str& text)
{
    Token* position = GetFirstToken();
    // Attributes follow the template header: `template <class T> [[nodiscard]] T f()`. Without a
    // header the attribute becomes the head's first token, by way of LinkBefore.
    if (position->is(TOK_TEMPLATE))
        if (const Token* close = MatchingAngle(NextSignificant(position)))
            position = NextSignificant(close);
    if (position)
        LinkBefore(*position, new Token(TOK_NONE, Token::cpp_id, DString(text.c_str())));
}

void NodeFuncDecl::AddToSuffix(Token* word)
{
    // Words like `final` must stand in front of the "=": `void f() const = 0` becomes `void f()
    // const final = 0`. If the "=" began the suffix, the word begins it now.
    if (m_Suffix.definedAs) {
        Token& equals = *PrevSignificant(m_Suffix.definedAs);
        equals.AddTokenBefore(word);
        equals.AddWhitespaceBefore();
        if (m_Suffix.tokens.first == &equals)
            m_Suffix.tokens.first = word;
        return;
    }
    Token& behind = m_Suffix.tokens.last ? *m_Suffix.tokens.last : *Params()->GetBrace()->GetLastToken();
    behind.AddTokenAfter(word);
    word->AddWhitespaceBefore();
    if (!m_Suffix.tokens.first)
        m_Suffix.tokens.first = word;
    m_Suffix.tokens.last = word;
    // A head ends with its last suffix word and has to grow; a declaration ends with its ";",
    // which stays last.
    if (GetLastToken() == &behind)
        SetLastToken(word);
}

void NodeFuncDecl::DeletePureSpecifier()
{
    if (IsPure())
        DeleteDefinedAs();
}

void NodeFuncDecl::DeleteDefaultSpecifier()
{
    if (IsDefaulted())
        DeleteDefinedAs();
}

void NodeFuncDecl::AddPureSpecifier()
{
    Token& end = *GetLastToken();
    // The head of a definition does not end with ";", and a second `= ...` is not allowed, so both
    // are left alone.
    if (m_Suffix.definedAs || !end.is(TOK_SEMI_COLON))
        return;
    Token& equals = *end.AddTokenBefore(new Token(TOK_ASSIGN, Token::cpp_id));
    equals.AddWhitespaceBefore();
    m_Suffix.definedAs = end.AddTokenBefore(new Token(TOK_ZERO_VAL, Token::cpp_id));
    m_Suffix.definedAs->AddWhitespaceBefore();
    if (!m_Suffix.tokens.first)
        m_Suffix.tokens.first = &equals;
    m_Suffix.tokens.last = m_Suffix.definedAs;
}

void NodeFuncDecl::DefineAsEmpty()
{
    Token* end = GetLastToken();
    if (!IsDefaulted() || !IsKind(end, TOK_SEMI_COLON))
        return;
    // The ";" leaves the head here, since it is about to become the "{" of the body.
    SetLastToken(m_Suffix.definedAs);
    DeleteDefinedAs();
    end->reset(TOK_OPEN_CURLY, nullptr, Token::cpp_id);
    MakeDefinition(*end, *end->AddTokenAfter(new Token(TOK_CLOSE_CURLY, Token::cpp_id)));
}

void NodeFuncDecl::DefineByExpression()
{
    Token* end = GetLastToken();
    if (!HasExpressionBody() || !IsKind(end, TOK_SEMI_COLON))
        return;
    // Traced with `int Twice(int n) => n * 2;`: the "=" becomes "{", the ">" becomes `return` and
    // a "}" goes behind the ";", which gives `int Twice(int n) { return n * 2; }`. Clearing
    // `definedAs` makes HasExpressionBody false from here on.
    Token& arrow = *std::exchange(m_Suffix.definedAs, nullptr);
    Token& open = *PrevSignificant(&arrow);
    if (m_Suffix.tokens.first == &open)
        m_Suffix.tokens = {};
    else
        m_Suffix.tokens.last = PrevSignificant(&open);
    SetLastToken(PrevSignificant(&open));
    open.reset(TOK_OPEN_CURLY, nullptr, Token::cpp_id);
    // A constructor, a method without a result and a throw expression make a statement of the expression; a conversion
    // operator, which names its type in place of a return type, gives its value. The type's words begin with the
    // method's modifiers (`static void`, `async Task`), so its last word tells.
    const Token* type = GetReturnType() ? GetReturnType()->GetLastToken() : nullptr;
    // `async` decides what `Task` means: `async Task Run() => Send();` gives no value, while a
    // plain `Task Run() => Send();` returns the task. `async Task<int>` ends in ">" and so gets
    // its `return`.
    bool isAsync = false;
    for (const Token& token : TokenRange{GetFirstToken(), GetNameNode()->GetFirstToken()})
        isAsync = isAsync || HasText(&token, "async");
    const bool givesNothing = (!GetReturnType() && !GetConversionType()) || HasText(type, "void") ||
                              (isAsync && (HasText(type, "Task") || HasText(type, "ValueTask")));
    if (givesNothing || IsKind(NextSignificant(&arrow), TOK_THROW)) {
        RemoveTokens({&arrow, &arrow});
    } else {
        arrow.reset(TOK_RETURN, nullptr, Token::keyword_id);
        arrow.AddWhitespaceBefore();
    }
    Token& close = *end->AddTokenAfter(new Token(TOK_CLOSE_CURLY, Token::cpp_id));
    close.AddWhitespaceBefore();
    MakeDefinition(open, close);
}

void NodeFuncDecl::MakeDefinition(Token& open, Token& close)
{
    auto& body = m_Pool.Make<NodeBlock>();
    body.SetTokens({&open, &close});
    // Read before the NodeFuncDef is made, which takes this node as its child; afterwards the
    // parent would be that definition.
    Node* block = GetParent();
    auto& def = m_Pool.Make<NodeFuncDef>(*this, nullptr, &body);
    def.OnScopeLeaved();
    if (block)
        block->AddChild(&def);
}

void NodeFuncDecl::DeleteDefinedAs()
{
    // The callers make sure that `definedAs` is set; the token in front of it is the "=".
    Token* word = std::exchange(m_Suffix.definedAs, nullptr);
    Token* equals = PrevSignificant(word);
    RemoveTokens({equals, word});
    if (m_Suffix.tokens.first == equals)
        m_Suffix.tokens = {};
}

void NodeFuncDecl::SetReturnType(const char* text)
{
    Token* token = Token::TokString(text);
    if (NodeType* old = GetReturnType()) {
        // Without a blank the new type could run into the name: `int` in place of `int*` would
        // give `intf()`.
        if (Token* following = old->GetLastToken()->next(); !IsBlank(*following))
            following->AddWhitespaceBefore(); // `int*f()`
        old->Delete();
        old->GetFirstToken()->AddTokenAfter(token);
    } else {
        LinkBefore(*GetNameTokens().first, token);
    }

    auto& type = m_Pool.Make<NodeType>(*token, Modifiers());
    AddChild(&type, kReturnTypeSlot);
    SetReturnTypeInfo(*type.GetInfo());
    m_pInfo->OnChange();
}

void NodeFuncDecl::SetIsConstructor(bool isConstructor, const char* returnType)
{
    SetReturnType(isConstructor ? "" : returnType);
}

void NodeFuncDecl::SetIsDestructor(bool isDestructor, const char* returnType)
{
    SetReturnType(isDestructor ? "" : returnType);
    if (isDestructor && !GetTilde()) {
        // In front of the last token, so that `Lamp::Lamp` becomes `Lamp::~Lamp`.
        Token* tilde = GetNameNode()->GetLastToken()->AddTokenBefore(Token::TokTilde());
        AddChild(&m_Pool.Make<NodeOperator>(tilde), kTildeSlot);
    } else if (!isDestructor && GetTilde()) {
        GetTilde()->DeleteToken();
        AddChild(nullptr, kTildeSlot);
    }
    // SetReturnType has reported its change already, but the "~" came or went after that.
    m_pInfo->OnChange();
}

void NodeFuncDecl::SetReturnTypeInfo(TypeInfo& type)
{
    if (m_pInfo->GetNode() == this)
        m_pInfo->SetType(&type);
}

// A C# method's type parameters stand behind its name, so they do not matter here. Without a
// return type the word goes in front of the name or its "~", as in `virtual ~Lamp()`.
void NodeFuncDecl::InsertSpecifier(Token* word)
{
    // Java's type parameters come first: `public static <T> T pick()`
    if (m_pTypeParams && GetLanguage() != NodeLanguage::CSharp)
        LinkBefore(*m_pTypeParams, word);
    else
        LinkBefore(GetReturnType() ? *PlaceForSpecifier(*GetReturnType()) : *GetNameTokens().first, word);
}

/// Links a token and a blank into the head, which grows with them.
void NodeFuncDecl::LinkBefore(Token& position, Token* token)
{
    position.AddTokenBefore(token);
    position.AddWhitespaceBefore();
    // FindBeforeName starts at the first token, so a word linked in front of it would not be found
    // if the head kept its old start.
    if (GetFirstToken() == &position)
        SetFirstToken(token);
}
