#include "composer/transform/VarizazTransform.h"

#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/InitializerMerge.h"
#include "composer/transform/JavaSyntax.h"
#include "composer/transform/MethodSignature.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/RefinementChain.h"
#include "foundation/File.h"
#include "parser/grammar/LookAhead.h"
#include "parser/grammar/Words.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/NodeVarDecl.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <vector>

using namespace Tavik;

namespace {

/// The words of a Java or C# class head that change what the class is, which a refinement's head cannot pass on.
constexpr std::string_view kClassModifiers[] = {"final", "sealed", "abstract", "static"};

/// The methods that every Java or C# class has from its `Object`, which `super` reaches where the class names no base.
constexpr std::string_view kJavaObjectMethods[] = {"clone", "equals", "finalize", "hashCode", "toString"};
constexpr std::string_view kCSharpObjectMethods[] = {"Equals", "GetHashCode", "ToString"};

/// The words of a Java or C# method head that hold for the method as a whole, not for the body of one layer.
constexpr const char* kWholeMethodModifiers[] = {"final", "synchronized", "sealed"};

/// What a macro of the class may spell in a method's head that vesk reads as if written there.
constexpr std::string_view kSpeltSpecifiers[] = {"virtual",  "static", "explicit", "inline", "constexpr",
                                                 "override", "final",  "noexcept", "const"};

constexpr std::pair<CTokens, std::string_view> kCarriedSpecifiers[] = {
    {TOK_VIRTUAL, "virtual"}, {TOK_STATIC, "static"}, {TOK_EXPLICIT, "explicit"}};

/// Calls `visit` with each word of a function's head, brackets whole, from its first word to its end. `visit` must
/// leave the head as it is.
template <class Visit>
void ForEachHeadWord(const NodeFuncDecl& decl, Visit visit)
{
    const Token* end = NextInBranch(decl.GetLastToken());
    for (Token* token = decl.GetFirstToken(); token && token != end; token = NextInBranch(EndOfGroup(token)))
        visit(*token);
}

/// The words of a function's head, for a walk that may change it.
std::vector<std::reference_wrapper<Token>> HeadWords(const NodeFuncDecl& decl)
{
    std::vector<std::reference_wrapper<Token>> words;
    ForEachHeadWord(decl, [&words](Token& word) { words.emplace_back(word); });
    return words;
}

/// Where an operator's own template arguments begin, the "<" of `operator+=<int>`, which its name holds; null for any
/// other name, a conversion's among them, whose type is no list of arguments.
Token* OperatorTemplateArguments(const NodeID& name)
{
    if (!name.IsOperator())
        return nullptr;
    const TokenRange tokens = name.GetSimpleNameTokens();
    Token* symbol = NextSignificant(tokens.first);
    if (IsKind(symbol, TOK_NEW, TOK_DELETE) && IsKind(NextSignificant(symbol), TOK_OPEN_SQUARE))
        symbol = NextSignificant(symbol);
    else if (IsWord(symbol) || IsKind(symbol, TOK_COLON_COLON))
        return nullptr;
    if (IsKind(symbol, TOK_OPEN_ROUND, TOK_OPEN_SQUARE))
        symbol = EndOfGroup(symbol);
    Token* after = symbol && symbol != tokens.last ? NextSignificant(symbol) : nullptr;
    return IsKind(after, TOK_LESS) ? after : nullptr;
}

/// Whether `text` holds `word` whole, not as a part of a longer name.
bool HoldsWord(std::string_view text, std::string_view word)
{
    const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !isNamePart(text[at - 1])) && (end == text.size() || !isNamePart(text[end])))
            return true;
    }
    return false;
}

/// Whether `written`, the name of `method` as its layer wrote it, is that of a conversion template: `operator T*` of
/// `template <class T>`. The name is read, not the declaration, which a higher layer may have renamed already.
bool IsConversionTemplate(const Name& written, const FuncInfo& method)
{
    constexpr std::string_view kPrefix = "operator ";
    const std::string_view text = written.GetText();
    if (text.substr(0, kPrefix.size()) != kPrefix || !method.GetDecl() || !method.GetDecl()->IsTemplate())
        return false;
    const std::string_view type = text.substr(kPrefix.size());
    if (type.empty() || !(std::isalpha(static_cast<unsigned char>(type[0])) || type[0] == '_' || type[0] == ':') ||
        type.substr(0, 3) == "new" || type.substr(0, 6) == "delete")
        return false;
    const std::vector<TemplateParam> params = method.GetDecl()->GetOwnTemplateParams();
    return std::any_of(params.begin(), params.end(),
                       [&](const TemplateParam& param) { return param.name && HoldsWord(type, param.name->view()); });
}

/// Gives an explicit specialization after the class the name that the template it specializes took when it stepped
/// aside: an operator's symbol goes and its template arguments stay, and a conversion gets its type as return type,
/// from which the compiler deduces the template argument.
void NameAsPrimary(NodeFuncDecl& specialization, const NodeFuncDecl& primary)
{
    NodeID& name = *specialization.GetNameNode();
    const char* newName = primary.GetNameNode()->GetName()->c_str();
    if (!name.IsOperator() || primary.GetNameNode()->IsOperator()) {
        name.GetSimpleNameTokens().first->text(newName);
        return;
    }
    const Str conversionType = CodeOf(specialization.GetConversionType());
    if (Token* arguments = OperatorTemplateArguments(name)) {
        Token& first = *name.GetSimpleNameTokens().first;
        RemoveTokens({first.next(), PrevSignificant(arguments)});
        first.reset(TOK_ID, newName, Token::identifier_id);
    } else {
        name.Rename(newName, true);
    }
    if (!conversionType.IsEmpty())
        specialization.SetReturnType(conversionType);
}

/// The type that a Java annotation or a C# attribute from its "@" or "[" to `last` names, as
/// `VUDModule::HeadAnnotation::type` says.
Str AnnotationType(Token& first, const Token& last)
{
    Str type;
    for (Token* token = NextSignificant(&first); token; token = NextSignificant(token)) {
        if (token->is(TOK_COMMA))
            return {};
        if (token->is(TOK_OPEN_ROUND))
            token = EndOfGroup(token);
        else if (!token->is(TOK_CLOSE_SQUARE))
            type << token->view();
        if (token == &last)
            break;
    }
    return type;
}

/// The annotations of a Java or C# class head that begin at `first`, each on its own: C#'s `[A, B(1)]` holds `[A]` and
/// `[B(1)]`. None where no annotation begins there; else `last` is set to where they end.
std::vector<VUDModule::HeadAnnotation> ReadAnnotations(Token& first, NodeLanguage language, const Str& layer,
                                                       Token*& last)
{
    std::vector<VUDModule::HeadAnnotation> annotations;
    Token* end = first.is(TOK_AT) ? EndOfAttribute(&first) : nullptr;
    if (end)
        annotations.push_back({CodeOf({&first, end}), AnnotationType(first, *end), layer});
    else if (language == NodeLanguage::CSharp && first.is(TOK_OPEN_SQUARE) && (end = MatchingBracket(&first)))
        for (Token* before = &first; before && before != end;) {
            Token* start = NextSignificant(before);
            Token* attributeEnd = start == end ? nullptr : EndOfGroup(start);
            while (attributeEnd && !IsKind(NextSignificant(attributeEnd), TOK_COMMA, TOK_CLOSE_SQUARE))
                attributeEnd = EndOfGroup(NextSignificant(attributeEnd));
            if (!attributeEnd)
                break;
            annotations.push_back(
                {"[" + CodeOf({start, attributeEnd}).Trim() + "]", AnnotationType(*before, *attributeEnd), layer});
            before = NextSignificant(attributeEnd);
        }
    if (end)
        last = end;
    return annotations;
}

/// Whether a Java parameter reads `int... xs`, as written or as a layer below handed it up.
bool IsVarargs(const Declarator& param)
{
    return HasText(param.name ? PrevSignificant(param.name) : param.type.last, "...");
}

/// Java's callers of a method whose last parameter is `int... xs` pass the values one by one, so the refining method
/// takes them so too where it writes that parameter `int[] xs` or `int xs[]`, as one signature.
void TakeVarargsAsBelow(const NodeFuncDecl& below, const NodeFuncDecl& refining)
{
    const int count = below.Params()->GetCount();
    if (count == 0 || count != refining.Params()->GetCount() || !IsVarargs(below.Params()->GetParam(count - 1)))
        return;
    const Declarator& own = refining.Params()->GetParam(count - 1);
    const TokenRange brackets = own.suffix ? own.suffix : TokenRange{PrevSignificant(own.type.last), own.type.last};
    if (!IsKind(brackets.first, TOK_OPEN_SQUARE) || NextSignificant(brackets.first) != brackets.last ||
        !IsKind(brackets.last, TOK_CLOSE_SQUARE))
        return;
    if (own.suffix) {
        ReplaceTokens(brackets, "");
        InsertAfter(*own.type.last, "...");
    } else {
        ReplaceTokens(brackets, "...");
    }
}

/// Whether two annotations of a class head are one: their texts agree without their blanks, and but for a qualifier
/// of the type that only one of them writes (`@java.lang.Deprecated` is `@Deprecated`).
bool AreAlike(const VUDModule::HeadAnnotation& left, const VUDModule::HeadAnnotation& right)
{
    const Str leftText = Unspaced(left.text);
    const Str rightText = Unspaced(right.text);
    if (leftText == rightText)
        return true;
    if (left.type.IsEmpty() || right.type.IsEmpty() || !SameTypeName(left.type.View(), right.type.View()))
        return false;
    const int leftType = leftText.Find(left.type.c_str());
    const int rightType = rightText.Find(right.type.c_str());
    return leftType >= 0 && rightType >= 0 &&
           leftText.View().substr(leftType + left.type.Length()) ==
               rightText.View().substr(rightType + right.type.Length());
}

/// The parameter types between the brackets that open at `open`, as words: `(const T& a, int = 2)` gives
/// "const T & , int".
Str ParameterTypes(const Token& open)
{
    Str types;
    const Token* close = MatchingBracket(&open);
    bool inValue = false;
    for (Token* token = NextSignificant(&open); token && token != close; token = NextSignificant(token)) {
        if (token->is(TOK_COMMA))
            inValue = false;
        else if (HasText(token, "="))
            inValue = true;
        const Token* next = NextSignificant(token);
        const bool isName = token->is_identifier() &&
                            (next == close || IsKind(next, TOK_COMMA) || HasText(next, "=")) &&
                            !IsKind(PrevSignificant(token), TOK_OPEN_ROUND, TOK_COMMA, TOK_COLON_COLON);
        if (!inValue && !isName && !HasText(token, "="))
            types << token->view() << ' ';
        token = EndOfGroup(token);
    }
    return types;
}

/// Whether the declaration stands in one conditional of the class only, each of whose branches, an `#else` among
/// them, declares a function of its name and parameter types: `#ifdef FAST` and `#else` that both refine the method.
/// The parser reads the first of them only.
bool IsInEveryBranch(const NodeFuncDecl& decl)
{
    const Token& name = *decl.GetNameNode()->GetFirstToken();
    const Str types = ParameterTypes(*decl.Params()->GetBrace()->GetFirstToken());
    const Token* head = nullptr;
    int depth = 0;
    for (const Token* token = name.prev(); token && token != decl.GetClass()->Body()->GetFirstToken();
         token = token->prev()) {
        depth -= ConditionalDepthChange(*token);
        if (depth >= 0)
            continue;
        if (std::exchange(head, token))
            return false; // within a second one
        depth = 0;
    }
    bool hasElse = false;
    for (const Token* branch = head; branch;) {
        const Token* end = EndOfBranch(*branch);
        bool isDeclared = false;
        // The same overload: `Put(long)` in one branch and `Put(int)` in the other are two methods.
        for (const Token* token = branch->next(); token && token != end; token = token->next())
            isDeclared =
                isDeclared || (token->view() == name.view() && IsKind(NextSignificant(token), TOK_OPEN_ROUND) &&
                               ParameterTypes(*NextSignificant(token)) == types);
        if (!end || !isDeclared)
            return false;
        if (end->type() == TOK_PRE_ENDIF)
            return hasElse;
        hasElse = hasElse || end->type() == TOK_PRE_ELSE;
        branch = end;
    }
    return false;
}

/// A handler of a constructor's or destructor's function-try-block throws again what it caught when it ends; that
/// of the method that such a function becomes when it is refined would go on as if nothing had happened. Returns
/// whether there was a handler.
bool RethrowAtEndOfHandlers(const NodeFuncDef& def)
{
    bool hasHandler = false;
    for (Token* token = NextInBranch(def.Body()->GetLastToken()); IsKind(token, TOK_CATCH);
         token = NextInBranch(token)) {
        token = EndOfHandler(*token);
        if (!token)
            break;
        token->AddWhitespaceBefore();
        token->AddTokenBefore(new Token(TOK_THROW, Token::keyword_id));
        token->AddTokenBefore(new Token(TOK_SEMI_COLON, Token::cpp_id));
        token->AddWhitespaceBefore();
        hasHandler = true;
    }
    return hasHandler;
}

/// The qualifiers of the function's parameter at `index`, where each of its declarations holds it by value so that a
/// reference can take its place, and all give it the same ones; else none.
std::optional<Qualifiers> QualifiersHeldByValue(const FuncInfo& func, int index)
{
    const ModuleMethod* method = FindModuleMethod(func);
    if (!method)
        return {};
    std::optional<Qualifiers> found;
    for (const NodeFuncDecl* decl : method->decls) {
        if (index >= decl->Params()->GetCount() || !CanTakeByReference(decl->Params()->GetParam(index)))
            return {};
        const Qualifiers own = OwnQualifiers(decl->Params()->GetParam(index));
        if (found && *found != own)
            return {};
        found = own;
    }
    return found;
}

/// The `#undef`, in the class of `decl` and behind `text`, of a macro that `text` names: moved to a higher layer's part
/// of the class, which follows the whole of this one, the text would no longer see the macro. Null for none.
const Token* FindUndefBehind(TokenRange text, const NodeFuncDecl& decl)
{
    const NodeClassDef* owner = decl.GetClass();
    if (!text || !owner || !decl.IsInClassBody())
        return nullptr;
    for (const Token& token : TokenRange{text.last->next(), owner->Body()->GetLastToken()})
        if (token.is_preprocessor() && token.type() == TOK_PRE_UNDEF)
            if (const Token* name = NameOnItsLine(token); name && Mentions(text, name->view()))
                return &token;
    return nullptr;
}

/// The declaration that wrote the default value of the parameter, which the method may have taken over from below.
/// A default taken over is one token, whose template parameters could not be named anew.
const NodeFuncDecl& WhereDefaultIsWritten(const FuncInfo& method, int index)
{
    const FuncInfo* origin = &method;
    for (const FuncInfo* below = method.GetRefinedFunc(); below; below = below->GetRefinedFunc()) {
        const TokenRange value = below->GetDecl()->Params()->GetParam(index).value;
        const Str taken = value ? CodeForTemplateAbove(value, *below->GetDecl(), *origin->GetDecl()) : Str();
        if (taken.IsEmpty() || taken != CodeOf(origin->GetDecl()->Params()->GetParam(index).value))
            break;
        origin = below;
    }
    return *origin->GetDecl();
}

/// The object `this`, `(*this)` or `std::move(*this)` in front of the "." or "->" that `access` is, with `access`;
/// empty for any other object.
TokenRange SelfInFront(Token& access)
{
    Token* last = PrevSignificant(&access);
    if (access.is(TOK_ARROW))
        return IsKind(last, TOK_THIS) ? TokenRange{last, &access} : TokenRange{};
    Token* self = IsKind(last, TOK_CLOSE_ROUND) ? PrevSignificant(last) : nullptr;
    Token* star = IsKind(self, TOK_THIS) ? PrevSignificant(self) : nullptr;
    Token* open = IsKind(star, TOK_STAR) ? PrevSignificant(star) : nullptr;
    if (!IsKind(open, TOK_OPEN_ROUND))
        return {};
    Token* first = PrevSignificant(open);
    if (!HasText(first, "move")) // a call such as `Other(*this)` gives another object
        return IsName(first) || IsKind(first, TOK_CLOSE_ROUND, TOK_CLOSE_SQUARE) || HasText(first, ">")
                   ? TokenRange{}
                   : TokenRange{open, &access};
    if (Token* scope = PrevSignificant(first); IsKind(scope, TOK_COLON_COLON)) {
        first = PrevSignificant(scope);
        if (!HasText(first, "std") || IsKind(PrevSignificant(first), TOK_COLON_COLON))
            return {};
    }
    return {first, &access};
}

/// Whether the call of the layer below goes to another object, the part of a class bound at run time below this one.
bool ReachesAnotherObject(const Str& callee)
{
    return callee.Find('.') >= 0 || callee.Find("->") >= 0;
}

/// Only this object's own part reaches the part below, as the plain `super::f()` does, so the object in front of
/// `super` goes. False where that object is another, which is reported.
bool DropOwnObjectInFront(Token& super, TokenRange written)
{
    Token* access = PrevSignificant(&super);
    if (!IsKind(access, TOK_DOT, TOK_ARROW))
        return true;
    const TokenRange self = SelfInFront(*access);
    if (!self) {
        ErrorLog::Fail("super::" + CodeOf(written) +
                           " is called on an object other than this, (*this) or std::move(*this), whose layer below "
                           "a class bound at run time cannot reach: call it on this object",
                       super);
        super.SetType(TOK_ID); // reported, so that the writer need not say again that nothing translated it
        return false;
    }
    RemoveTokens(self);
    return true;
}

/// The arguments `(a, b)` that hand the constructor's own parameters on in their order, unspaced, or nothing where a
/// parameter has no name.
Str OwnParametersAsArguments(const NodeFuncDef& def)
{
    Str arguments;
    for (int i = 0; i < def.Params()->GetCount(); ++i) {
        const Declarator& param = def.Params()->GetParam(i);
        if (!param.name)
            return {};
        arguments << (i > 0 ? "," : "") << param.name->view() << (IsKind(param.type.last, TOK_ELLIPSIS) ? "..." : "");
    }
    return arguments;
}

/// The constructor below gets the refining one's own arguments: a `super(...)` initialiser that says so adds nothing,
/// and one that gives others cannot be honoured, which is reported.
void ReportSuperWithOtherArguments(const NodeFuncDef& def)
{
    const Str own = OwnParametersAsArguments(def);
    for (const Initializer& entry : def.Init() ? def.Init()->GetInitializers() : std::vector<Initializer>()) {
        const Str arguments = entry.arguments ? Unspaced(CodeOf(entry.arguments)) : Str();
        if (CodeOf(entry.name) == "super" && arguments.Length() >= 2 &&
            arguments.View().substr(1, arguments.Length() - 2) != own.View())
            ErrorLog::Fail("invalid initialiser super" + CodeOf(entry.arguments) +
                               ": the lower layers' constructors run by themselves, first, with the arguments of this "
                               "one, so leave it out" +
                               (own.IsEmpty() ? Str() : " or write super(" + own + ")"),
                           *entry.name.first);
    }
}

} // namespace

void VarizazTransform::Init()
{
    m_pFirstUnitModule = m_Module.GetTransformationModule()->GetHeadModule();
    const std::vector<VUDModule*>& modules = m_Module.GetTransformationModule()->GetModules();
    m_bClassDefinesMacros = std::any_of(modules.begin(), modules.end(),
                                        [](const VUDModule* module) { return !module->GetMacros().empty(); });
    BaseTransform::Init();
}

bool VarizazTransform::Transform()
{
    if (&m_Module != m_pFirstUnitModule) {
        m_Module.KeepHeadComments();
        HandAnnotationsToHead();
    }
    ReportNamesOfMethodsDeclaredBehind();
    ReportMixinFieldsDefinedInSources();
    const std::vector<Specialization> specializations = FindSpecializations();
    BaseTransform::Transform();
    for (const Specialization& specialization : specializations)
        NameAsPrimary(*specialization.decl, *specialization.primary);
    CheckTemplateParams();
    RemoveBaseClasses();
    MergeJavaHead();
    if (m_Module.GetOrigClassName() == "DynamicFeatureConfig" &&
        m_Layer.GetLayerName().EndsWith("DynConditionalConfig"))
        InitDynConfigData();
    return true;
}

Str VarizazTransform::GetTransformedClassName() const
{
    return m_Module.GetName();
}

bool VarizazTransform::RenameFunc(const FuncInfo& func) const
{
    const FuncInfo* refining = func.GetRefiningFunc();
    if (!refining || !m_Module.GetTransformationModule()->GetModuleForMethod(*refining))
        return false;
    // Advice adds up: each, whichever layer gives it, names the pointcut as the top layer defines it.
    return !func.GetAOPInfo().SameType(AOPInfo::AopTypes::Advice);
}

Str VarizazTransform::GetTransformedFuncName(FuncInfo& func)
{
    return RenameFunc(func) ? m_Class.GetMethodTable().GetPerLayerName(func) : Str();
}

bool VarizazTransform::RemoveBase(NodeBaseClass& base)
{
    if (&m_Module == m_pFirstUnitModule)
        return false;
    const Str spelling = base.AsString();
    const std::vector<NodeBaseClass*> present = m_pFirstUnitModule->GetBases();
    if (std::none_of(present.begin(), present.end(), [&](const auto* other) { return other->AsString() == spelling; }))
        m_pFirstUnitModule->GetMainClass()->CopyBaseClass(base);
    return true;
}

/// The explicit specializations after the class of member templates, or of members of a class template, each with
/// the nearest definition at or below its layer, which it specializes as that layer sees it: when the template steps
/// aside under a new name, they go with it, and the layers above still refine it.
std::vector<VarizazTransform::Specialization> VarizazTransform::FindSpecializations() const
{
    std::vector<Specialization> found;
    const bool isClassTemplate = m_ClassDef.Decl()->GetTemplDef() != nullptr;
    const std::vector<VUDModule*>& modules = m_Module.GetTransformationModule()->GetModules();
    const auto above = std::find(modules.begin(), modules.end(), &m_Module) + 1;
    for (const ModuleMethod& method : m_Module.GetMethods()) {
        NodeFuncDecl& decl = *method.decls.front();
        if (decl.IsInClassBody() || !IsExplicitSpecialization(decl))
            continue;
        // by the name written, which the layers below have given up already where a higher one refines them
        const MethodTable::Methods& namesakes = m_Class.GetMethodTable().Find(SpecializedName(decl));
        const auto primary = std::find_if(namesakes.rbegin(), namesakes.rend(), [&](const FuncInfo* namesake) {
            return std::find(above, modules.end(), namesake->GetModule()) == modules.end() &&
                   (isClassTemplate || namesake->GetDecl()->IsTemplate()) && !IsPlaceholder(*namesake);
        });
        if (primary == namesakes.rend())
            continue;
        if ((*primary)->IsConstructor() && RenameFunc(**primary))
            ErrorLog::Fail(
                "this explicit specialization of a constructor template of " + m_Module.GetOrigClassName() +
                    " cannot be composed: a higher layer refines the template, whose lower layers' part "
                    "becomes a plain method; declare a constructor with these parameters in the class instead",
                *decl.GetFirstToken());
        found.push_back({&decl, (*primary)->GetDecl()});
    }
    return found;
}

/// The name of the template that an explicit specialization after the class specializes, as the layers wrote it: an
/// operator's without its template arguments, and for a conversion that of the one conversion template at or below
/// its layer, since the type it converts to is what the specialization fills in.
const Name* VarizazTransform::SpecializedName(const NodeFuncDecl& decl) const
{
    const NodeID& name = *decl.GetNameNode();
    if (const Token* arguments = OperatorTemplateArguments(name)) {
        Str text = "operator ";
        for (const Token* token = NextSignificant(name.GetSimpleNameTokens().first); token != arguments;
             token = NextSignificant(token))
            text << token->view();
        return Name::GetName(text.View());
    }
    if (!decl.GetConversionType())
        return decl.GetName();
    const std::vector<VUDModule*>& modules = m_Module.GetTransformationModule()->GetModules();
    const auto above = std::find(modules.begin(), modules.end(), &m_Module) + 1;
    std::vector<const Name*> templates;
    for (const auto& entry : m_Class.GetMethodTable().GetAll())
        if (std::any_of(entry.second.begin(), entry.second.end(), [&](const FuncInfo* method) {
                return std::find(above, modules.end(), method->GetModule()) == modules.end() &&
                       IsConversionTemplate(*entry.first, *method);
            }))
            templates.push_back(entry.first);
    if (templates.size() > 1)
        ErrorLog::Fail("this explicit specialization of a conversion of " + m_Module.GetOrigClassName() +
                           " may specialize any of its conversion templates, which a higher layer may rename each; "
                           "keep one conversion template in the class, or define this conversion in the class",
                       *decl.GetFirstToken());
    return templates.size() == 1 ? templates.front() : decl.GetName();
}

/// The value of a static member and the type of an alias are read where they stand, and see only the members declared
/// in front of them, unlike the value of a field, which sees the whole class. A method that a higher layer refines is
/// declared in that layer's part of the composed class, behind them, and one that their own layer refines behind them
/// stays there, while the one below takes another name.
void VarizazTransform::ReportNamesOfMethodsDeclaredBehind() const
{
    if (IsJavaLike(m_ClassDef.GetLanguage())) // whose static values see the whole class
        return;
    for (const MemberVarInfo* field : m_Module.GetFields()) {
        const Token* name = field->GetNameToken();
        if (name && field->GetType()->IsStatic() &&
            ReportsMethodDeclaredBehind(
                *name, FindRestOfField(*field), "the value of static member ", "the value of a static member",
                ("declare " + Str(name->view()) + " in the class and define it after the class").View()))
            return;
    }
    for (const Token* name : m_Module.GetParsedMemberTypes())
        if (ReportsMethodDeclaredBehind(*name, AliasedType(*name), "alias ", "an alias",
                                        ("write the type that " + Str(name->view()) + " stands for itself").View()))
            return;
    ReportsMethodsReadBeforeDefinedBehind();
}

namespace {
/// Whether the composed method's return type is deduced from its body, which must then stand in front of a call.
bool ReturnsDeducedType(const FuncInfo& func)
{
    return HasDeducedReturnType(*func.GetDecl());
}

bool IsConstexpr(const FuncInfo& func)
{
    for (const FuncInfo* each = &func; each; each = each->GetRefinedFunc())
        if (each->GetDecl() && each->GetDecl()->FindSpecifier("constexpr"))
            return true;
    return false;
}

/// The conditions of `if constexpr` and the arguments of `static_assert` in a body, which are evaluated where they
/// stand.
std::vector<TokenRange> FindConstantExpressions(TokenRange body)
{
    std::vector<TokenRange> found;
    for (Token& token : body) {
        Token* open = NextSignificant(&token);
        if (token.is(TOK_IF) && HasText(open, "constexpr"))
            open = NextSignificant(open);
        else if (!HasText(&token, "static_assert"))
            continue;
        if (IsKind(open, TOK_OPEN_ROUND))
            if (Token* close = MatchingBracket(open))
                found.push_back({open, close});
    }
    return found;
}
} // namespace

/// The head of a method in the class, a call of a method whose return type is deduced, and a constant expression in
/// a body see only the methods defined in front of them, whose bodies the other parts of a body need not.
bool VarizazTransform::ReportsMethodsReadBeforeDefinedBehind() const
{
    if (!m_Module.IsCppModule())
        return false;
    // Bodies are read only for the methods that need to stand in front of them, which few classes have.
    const bool hasDeduced = m_Class.GetFrontMethods().hasDeduced;
    const bool hasConstexpr = m_Class.GetFrontMethods().hasConstexpr;
    for (const MemberVarInfo* field : m_Module.GetFields())
        if (const Token* name = field->GetNameToken();
            hasDeduced && name &&
            ReportsMethodDeclaredBehind(*name, FindRestOfField(*field), "the value of field ",
                                        "a call of a method whose return type is deduced",
                                        "give the method that it names its return type", ReturnsDeducedType))
            return true;
    std::vector<TokenRange> head; // one for all heads, which keeps its room
    for (const ModuleMethod& method : m_Module.GetMethods())
        for (const NodeFuncDecl* decl : method.decls) {
            const Token* name = decl->IsInClassBody() ? decl->GetNameNode()->GetFirstToken() : nullptr;
            if (!name)
                continue;
            head.assign({decl->GetSuffix().returnType});
            if (name != decl->GetFirstToken())
                head.push_back({decl->GetFirstToken(), PrevSignificant(name)});
            for (int i = 0; i < decl->Params()->GetCount(); ++i)
                head.push_back(decl->Params()->GetParam(i).type);
            for (const TokenRange& text : head)
                if (text && ReportsMethodDeclaredBehind(*name, text, "the head of method ", "a method's head",
                                                        "write the type that it names itself"))
                    return true;
            const NodeFuncDef* def = decl->GetDef();
            const NodeBlock* body = def && def->GetDecl() == decl ? def->Body() : nullptr;
            if (!body)
                continue;
            const TokenRange text{body->GetFirstToken(), body->GetLastToken()};
            if (hasDeduced &&
                ReportsMethodDeclaredBehind(*name, text, "method ", "a call of a method whose return type is deduced",
                                            "give the method that it names its return type", ReturnsDeducedType))
                return true;
            for (const TokenRange& expression : FindConstantExpressions(hasConstexpr ? text : TokenRange()))
                if (ReportsMethodDeclaredBehind(
                        *name, expression, "method ", "a constant expression",
                        "read the value at run time, or write the method in the layer that refines the one it names",
                        IsConstexpr))
                    return true;
        }
    return false;
}

/// Fails the run at the first name in `text` of a method that the composed class declares behind `member`.
bool VarizazTransform::ReportsMethodDeclaredBehind(const Token& member, TokenRange text, const char* subject,
                                                   const char* reader, std::string_view advice,
                                                   const std::function<bool(const FuncInfo&)>& needs) const
{
    const std::vector<VUDModule*>& modules = m_Module.GetTransformationModule()->GetModules();
    const auto above = std::find(modules.begin(), modules.end(), &m_Module) + 1;
    const auto isBehind = [&](const FuncInfo* func) {
        if (std::find(above, modules.end(), func->GetModule()) != modules.end())
            return true;
        const Token* name = func->GetModule() == &m_Module ? func->GetDecl()->GetNameNode()->GetFirstToken() : nullptr;
        for (const Token* token = name ? member.next() : nullptr; token; token = token->next())
            if (token == name)
                return true;
        return false;
    };
    const auto isAtOrBelow = [&](const FuncInfo* func) {
        return func && std::find(modules.begin(), above, func->GetModule()) != above;
    };
    for (const Token& token : text) {
        const MemberInfo* named = IsName(&token) ? m_Class.GetMember(token.text()) : nullptr;
        const Token* scope = PrevSignificant(&token);
        if (!named || !named->IsMethod() ||
            (IsKind(scope, TOK_COLON_COLON) && HasText(PrevSignificant(scope), "super")))
            continue;
        const MethodTable::Methods& namesakes =
            m_Class.GetMethodTable().Find(static_cast<const FuncInfo*>(named)->GetName());
        const auto top = std::find_if(namesakes.rbegin(), namesakes.rend(), [&](const FuncInfo* namesake) {
            return isBehind(namesake) && isAtOrBelow(namesake->GetRefinedFunc());
        });
        if (top == namesakes.rend() || (needs && !needs(**top)))
            continue;
        const Str name(member.view());
        ErrorLog::Fail(subject + name + " names " + Str(token.view()) + ", which layer " +
                           (*top)->GetModule()->GetLayer().GetLayerName() +
                           " refines, so that the composed class declares it behind " + name + ", and " + reader +
                           " sees only what is declared in front of it: " + advice,
                       token);
        return true;
    }
    return false;
}

/// A refinement's head is not written: its Java annotations and C# attributes go to the head of the class, each once.
void VarizazTransform::HandAnnotationsToHead() const
{
    const NodeLanguage language = m_ClassDef.GetLanguage();
    if (!IsJavaLike(language))
        return;
    const NodeClassDef& headClass = *m_pFirstUnitModule->GetMainClass();
    // Those of the head and those that the refinements below handed to it. Two are alike when their texts are, each
    // whole (`@Foo` is not `@FooBar`) and without its blanks (`@A( 1 )` is `@A(1)`); one type with other arguments
    // would be written twice.
    std::vector<VUDModule::HeadAnnotation> present = m_pFirstUnitModule->GetHeadAnnotations();
    for (Token* token = headClass.Decl()->GetFirstToken(); token && token != headClass.Body()->GetFirstToken();
         token = NextSignificant(token)) {
        const std::vector<VUDModule::HeadAnnotation> found =
            ReadAnnotations(*token, language, m_pFirstUnitModule->GetLayer().GetFeatureName(), token);
        present.insert(present.end(), found.begin(), found.end());
    }
    const Token* body = m_ClassDef.Body()->GetFirstToken();
    const auto isInHead = [&headClass](const Token& word) {
        for (const Token& token : TokenRange{headClass.Decl()->GetFirstToken(), headClass.Body()->GetFirstToken()})
            if (token.view() == word.view())
                return true;
        return false;
    };
    for (Token* token = m_ClassDef.Decl()->GetFirstToken(); token && token != body; token = NextSignificant(token)) {
        if (IsOneOf(token, kClassModifiers) && !isInHead(*token))
            ErrorLog::Fail("the head of the refinement of " + m_Class.GetOrigClassName() + " holds " + token->view() +
                               ", which does not join the head of the composed class: write it in the head in layer " +
                               m_pFirstUnitModule->GetLayer().GetFeatureName(),
                           *token);
        Token* place = token;
        for (VUDModule::HeadAnnotation& annotation :
             ReadAnnotations(*place, language, m_Layer.GetFeatureName(), token)) {
            const auto same = std::find_if(present.begin(), present.end(), [&](const VUDModule::HeadAnnotation& other) {
                return AreAlike(other, annotation) ||
                       (!other.type.IsEmpty() && SameTypeName(other.type.View(), annotation.type.View()));
            });
            if (same == present.end()) {
                present.push_back(annotation);
                m_pFirstUnitModule->AddHeadAnnotation(std::move(annotation));
            } else if (!AreAlike(*same, annotation)) {
                const char* kind = language == NodeLanguage::CSharp ? "an attribute" : "an annotation";
                ErrorLog::Fail("the head of the refinement of " + m_Class.GetOrigClassName() + " holds " +
                                   annotation.text + ", which layer " + same->layer + " writes as " + same->text +
                                   ": the head of the composed class bears " + kind +
                                   " once, so write it alike in both",
                               *place);
            }
        }
    }
}

/// The class takes the template header of its head module, and the bodies of all modules use its names.
void VarizazTransform::CheckTemplateParams() const
{
    const NodeTemplateDef* header = m_ClassDef.Decl()->GetTemplDef();
    const NodeTemplateDef* headHeader = m_pFirstUnitModule->GetMainClass()->Decl()->GetTemplDef();
    if (&m_Module == m_pFirstUnitModule)
        return;
    if (const Str own = FindTypeParameterNames(m_ClassDef); !own.IsEmpty()) {
        const Str names = FindTypeParameterNames(*m_pFirstUnitModule->GetMainClass());
        if (own != names)
            ErrorLog::Fail("the type parameters of a refinement must have the names that layer " +
                               m_pFirstUnitModule->GetLayer().GetFeatureName() +
                               " gives them: " + (names.IsEmpty() ? Str("none") : names),
                           *NextSignificant(m_ClassDef.GetNameNode()->GetFirstToken()));
        return;
    }
    if (!header)
        return;
    if (!headHeader) { // the header would be dropped with the rest of the refinement's head
        ErrorLog::Fail("the refinement has a template header, but layer " +
                           m_pFirstUnitModule->GetLayer().GetFeatureName() + " declares class " +
                           m_Class.GetOrigClassName() + " without one",
                       *header->GetFirstToken());
        return;
    }
    const Str names = headHeader->GetParamNames();
    if (header->GetParamNames() != names)
        ErrorLog::Fail("the template parameters of a refinement must have the names that layer " +
                           m_pFirstUnitModule->GetLayer().GetFeatureName() + " gives them: " + names,
                       *header->GetFirstToken());
}

void VarizazTransform::MergeJavaHead()
{
    if (&m_Module == m_pFirstUnitModule)
        return;
    const NodeClassDef& head = *m_pFirstUnitModule->GetMainClass();
    // An interface may extend several, a class one superclass.
    const TokenRange superclass = FindJavaSuperclass(m_ClassDef);
    const TokenRange headSuperclass = FindJavaSuperclass(head);
    if (superclass && headSuperclass && IsKind(head.Decl()->GetKeyword()->GetToken(), TOK_CLASS) &&
        !SameTypeName(Unspaced(CodeOf(superclass)).View(), Unspaced(CodeOf(headSuperclass)).View()))
        ErrorLog::Fail("the refinement of " + m_Class.GetOrigClassName() + " names the superclass " +
                           CodeOf(superclass) + ", but the class extends " + CodeOf(headSuperclass) +
                           " already, and a Java class has one superclass: name it in the head in layer " +
                           m_pFirstUnitModule->GetSuperclassLayer(),
                       *superclass.first);
    else {
        if (superclass && !headSuperclass)
            m_pFirstUnitModule->SetSuperclassLayer(m_Layer.GetFeatureName());
        MergeJavaSupertypes(m_ClassDef, head);
    }
    // The head module's package or namespace holds the composed class once; a refinement may leave it out.
    const auto reportOther = [&](const char* kind, const Str& own, const Str& headOwn, const Token& place) {
        ErrorLog::Fail("class " + m_Class.GetOrigClassName() + " lies in " + kind + " " + own + " here and in " +
                           (headOwn.IsEmpty() ? Str("no ") + kind : Str(kind) + " " + headOwn) + " in layer " +
                           m_pFirstUnitModule->GetLayer().GetFeatureName() + ": the modules of a class share one " +
                           kind,
                       place);
    };
    if (const TokenRange package = FindJavaPackage(m_Module.GetFirstToken(), m_ClassDef)) {
        const TokenRange headPackage = FindJavaPackage(m_pFirstUnitModule->GetFirstToken(), head);
        if (JavaPackageName(package) == JavaPackageName(headPackage))
            CommentOut(package);
        else
            reportOther("package", JavaPackageName(package), JavaPackageName(headPackage), *package.first);
    }
    const std::vector<CSharpNamespace> spaces = FindCSharpNamespaces(m_Module.GetFirstToken(), m_ClassDef);
    const Str headSpace = FullName(FindCSharpNamespaces(m_pFirstUnitModule->GetFirstToken(), head));
    if (!spaces.empty() && FullName(spaces) != headSpace)
        reportOther("namespace", FullName(spaces), headSpace, *spaces.front().head.first);
    else
        for (const CSharpNamespace& space : spaces) {
            CommentOut(space.head);
            if (space.close)
                CommentOut({space.close, space.close});
        }
}

void VarizazTransform::OnTokSuperCall(Token* super, Token* separator, Token* name)
{
    if (Str callee = GetSuperFuncName(); !callee.IsEmpty()) {
        const TokenRange written = ReadFuncName(name);
        // `super::operator T()` gives no argument that the renamed conversion could deduce T from.
        if (const NodeFuncDecl* decl = m_pFuncInfo ? m_pFuncInfo->GetDecl() : nullptr;
            decl && decl->IsTemplate() && !decl->GetReturnType() && !m_bCtor && !m_bDtor)
            callee += TemplateArguments(*decl);
        if (const Str prefix = GetSuperCallPrefix(); !prefix.IsEmpty())
            PrependArgument(*written.last, prefix);
        // The method below is a member of this class, which needs no `template` to name it; but Java takes type
        // arguments only behind an object, as in `this.<T>f()`, and refers to the method by `this::f`.
        Token* between = NextSignificant(separator);
        if (between != name && IsKind(between, TOK_TEMPLATE)) {
            if (Token* blank = between->next(); blank != name && blank->is_whitespace() && !blank->is_lineFeed())
                DeleteToken(*blank);
            DeleteToken(*between);
        } else if (between != name || (IsJava(m_ClassDef) && separator->is(TOK_COLON_COLON))) {
            super->text("this");
            ReplaceTokens(written, callee);
            return;
        }
        // `&super::f` takes a pointer to member, which only a name qualified by the class forms.
        if (IsKind(PrevSignificant(super), TOK_AND) && !IsKind(NextSignificant(written.last), TOK_OPEN_ROUND)) {
            if (ReachesAnotherObject(callee)) {
                ErrorLog::Fail("the address of super::" + CodeOf(written) +
                                   " cannot be taken in a class bound at run time: call it in a lambda instead",
                               *super);
                super->SetType(TOK_ID); // reported, so that the writer need not say again that nothing translated it
                return;
            }
            DeleteToken(*super);
            DeleteToken(*separator);
            ReplaceTokens(written, GetTransformedClassName() + "::" + callee);
            return;
        }
        // `std::move(*this).super::f()` or `this->super::f()` names its own object, which stays as written.
        if (ReachesAnotherObject(callee) && !DropOwnObjectInFront(*super, written))
            return;
        const bool namesObject = IsKind(PrevSignificant(super), TOK_DOT, TOK_ARROW);
        DeleteToken(*super);
        DeleteToken(*separator);
        ReplaceTokens(written, namesObject ? callee : CallOnSelf(callee));
        return;
    }

    // A C# class without a base still has `object`'s methods, and C# reaches them with `base`.
    const NodeLanguage language = m_ClassDef.GetLanguage();
    if (language == NodeLanguage::CSharp)
        super->text("base");
    const Str base = IsJavaLike(language) ? m_Class.GetBaseClass() : m_Class.GetBaseClassFor(*name);
    const bool reachesObject = language == NodeLanguage::CSharp
                                   ? IsOneOf(name, kCSharpObjectMethods)
                                   : IsJava(m_ClassDef) && IsOneOf(name, kJavaObjectMethods);
    if (base.IsEmpty() && !reachesObject &&
        !(m_Class.HasDynamicLayer() && m_Class.GetDispatch().IsRefused(*m_pFuncInfo)))
        OnUnresolvedSuperCall(*super);
    else if (!IsJavaLike(language) && !ReportMissedMethodBelow(*super, *name, base)) {
        const bool isReported = ReportStaticOfBoundBase(base, *name);
        super->text(base.c_str());
        // A call of another overload leaves the guard nothing to fall back on.
        bool isInProduct = false;
        if (const TokenRange written = ReadFuncName(name);
            m_pFuncInfo && !m_bCtor && !m_bDtor && Unspaced(CodeOf(written)) == Unspaced(m_pFuncInfo->GetStrName()) &&
            (FindBaseMethod(isInProduct) || !isInProduct))
            m_BaseCallee = base + "::" + CodeOf(written);
        // A class bound at run time hands the product on by its own way.
        if (TransformedModule* named = m_Class.HasDynamicLayer() || isReported ? nullptr : GetModule(base))
            PassProductToStatic(named->FindMemberOwner(name->text()), *name);
    }
}

/// A call of the method's own name that no layer below takes goes to the base: not where a layer below declares it
/// with another `const`, which the refinement means, nor where the bases are classes of the product that lack it.
bool VarizazTransform::ReportMissedMethodBelow(Token& super, const Token& name, const Str& base)
{
    if (!m_pFuncInfo || m_bCtor || m_bDtor || !name.is(TOK_ID) || name.view() != m_pFuncInfo->GetName()->GetText())
        return false;
    Str message = "invalid call to super - ";
    if (const FuncInfo* below = FindOtherConstBelow()) {
        message << "the method below is " << DescribeBelow(*below) << ", which this one does not refine: give it the "
                << "same const, or call " << base << "::" << name.view() << " to reach the base class";
    } else if (!m_Class.MayInheritMethod(m_pFuncInfo->GetName())) {
        message << "neither a layer below nor the base class " << base << " declares " << name.view();
        if (const Str below = DescribeNearMissBelow(); !below.IsEmpty())
            message << ": the method below is " << below;
    } else {
        return false;
    }
    ErrorLog::Fail(message, super);
    super.SetType(TOK_ID); // reported, so that the writer need not say again that nothing translated it
    return true;
}

/// A static method of a class bound at run time takes the product as its first argument, which a static method of a
/// class composed statically does not have to pass on.
bool VarizazTransform::ReportStaticOfBoundBase(const Str& base, const Token& name) const
{
    const TransformedModule* bound = GetModule(base);
    const bool hasProduct = m_Class.HasDynamicLayer() || !m_pFuncInfo || !m_pFuncInfo->IsStatic();
    const MemberInfo* member =
        bound && bound->HasDynamicLayer() && !hasProduct ? bound->GetMember(Str(name.view())) : nullptr;
    if (!member || !member->IsMethod() || !static_cast<const FuncInfo*>(member)->IsStatic())
        return false;
    ReportStaticWithoutProduct("super::" + Str(name.view()), base, name);
    return true;
}

/// In a method for rvalues only, `*this` is an lvalue, which the method below does not take.
Str VarizazTransform::CallOnSelf(const Str& callee) const
{
    const NodeFuncDecl* decl = m_pFuncInfo ? m_pFuncInfo->GetDecl() : nullptr;
    if (!decl || !HasText(decl->GetSuffix().referenceMark, "&&") || callee.Find('.') >= 0 || callee.Find('>') >= 0)
        return callee;
    const Str qualifiers = Str(decl->IsConst() ? "const " : "") + (decl->GetSuffix().volatileWord ? "volatile " : "");
    return "static_cast<" + qualifiers + GetTransformedClassName() + "&&>(*this)." + callee;
}

void VarizazTransform::TransformFuncDefinition(NodeFuncDef& def)
{
    m_BaseCallee.Empty();
    BaseTransform::TransformFuncDefinition(def);
    if (m_Layer.DynamicIfConfig())
        AddFeatureGuard(def);
}

/// The refined constructor gets the refining one's own arguments, whatever a `super(...)` initialiser says. A Java
/// `super(...)` or `this(...)` statement calls a constructor of the superclass or of this class and stays first.
void VarizazTransform::AddCtorFuncCall(NodeFuncDef& def)
{
    if (!IsJavaLike(def.GetLanguage()))
        ReportSuperWithOtherArguments(def);
    if (def.Init())
        def.Init()->RemoveInitializers("super");
    Token* position = def.Body()->GetFirstToken();
    if (const TokenRange call = FindJavaConstructorCall(def))
        position = call.last;

    const Str callee = GetSuperFuncName();
    if (callee.IsEmpty())
        return;
    if (TakesCVarargs(*def.GetDecl()))
        ErrorLog::Fail("constructor " + m_pFuncInfo->GetStrName() + " of layer " + m_Layer.GetLayerName() +
                           " takes any arguments, which it cannot hand on to the constructor below",
                       *def.GetDecl()->GetNameNode()->GetFirstToken());
    const Str arguments = PassOnParameters(def, ", ", false, [this](int i) { return TakesByReferenceBelow(i); });
    InsertAfter(*position, "\n\t" + callee + "(" + arguments + ");");
}

void VarizazTransform::AddDtorFuncCall(NodeFuncDef& def)
{
    const Str callee = GetSuperFuncName();
    if (callee.IsEmpty())
        return;
    const TokenRange body = def.Body()->GetTokens();
    if (!Mentions(body, "return")) {
        InsertBefore(*body.last, "\t" + callee + "();\n");
    } else if (IsJavaLike(def.GetLanguage())) {
        InsertAfter(*body.first, " try {");
        InsertBefore(*body.last, "} finally { " + callee + "(); }\n");
    } else {
        InsertAfter(*body.first, " [&] {");
        InsertBefore(*body.last, "}();\t" + callee + "();\n");
    }
}

std::vector<NodeFuncDef*> VarizazTransform::GetMergedConstructors() const
{
    std::vector<NodeFuncDef*> constructors;
    if (m_bCtor && !RenameFunc(*m_pFuncInfo))
        for (const FuncInfo* below = m_pRefinedFunc; below; below = FindDefinedBelow(*below))
            if (InSameUnit(*below, *m_pFuncInfo))
                constructors.push_back(below->GetDef());
    return constructors;
}

/// Each layer's body sees the one object that the constructor was given, as one body would, and one that cannot be
/// copied reaches them all: a parameter that every layer holds by value, each declaration alike, the bodies below take
/// by reference. A layer whose parameter is const or volatile where the one below it is not leaves it by value, as the
/// reference below could not bind to its object; so do the roles of a class bound at run time.
bool VarizazTransform::TakesByReferenceBelow(int index) const
{
    if (!m_bCtor || m_Class.HasDynamicLayer() || IsJavaLike(m_ClassDef.GetLanguage()))
        return false;
    const FuncInfo* layer = m_pFuncInfo;
    while (layer->GetRefiningFunc())
        layer = layer->GetRefiningFunc();
    std::optional<Qualifiers> above;
    for (; layer; layer = layer->GetRefinedFunc()) {
        const std::optional<Qualifiers> own = QualifiersHeldByValue(*layer, index);
        if (!own || (above && !own->Include(*above)))
            return false;
        above = own;
    }
    return true;
}

/// Their default values go too, which a reference may not take, as the call passes every argument.
void VarizazTransform::TakeParametersByReferenceBelow() const
{
    const std::vector<NodeFuncDef*> constructors = GetMergedConstructors();
    std::vector<int> byReference; // before any of them changes
    for (int i = 0; !constructors.empty() && i < m_pFuncInfo->GetDecl()->Params()->GetCount(); ++i)
        if (TakesByReferenceBelow(i))
            byReference.push_back(i);
    for (const NodeFuncDef* constructor : constructors)
        if (const ModuleMethod* method = FindModuleMethod(*constructor->GetDecl()->GetInfo()))
            for (NodeFuncDecl* decl : method->decls)
                for (const int i : byReference) {
                    decl->Params()->DeleteDefaultValue(i);
                    decl->Params()->MakeLvalueReference(i);
                }
}

/// The definitions of a constructor that the branches of a conditional define each; none for one defined once.
std::vector<NodeFuncDef*> VarizazTransform::GetDefinitionsInBranches(const FuncInfo& info)
{
    for (const ModuleMethod& method : info.GetModule()->GetMethods())
        if (std::vector<NodeFuncDef*> definitions = method.GetDefinitions();
            method.info == &info && definitions.size() > 1)
            return definitions;
    return {};
}

/// Of a lower constructor that the branches of a conditional define each, the initialisers of one only would move up.
void VarizazTransform::ReportConstructorInBranches(const NodeFuncDef& lower) const
{
    const FuncInfo& info = *lower.GetDecl()->GetInfo();
    const std::vector<NodeFuncDef*> definitions = GetDefinitionsInBranches(info);
    if (std::any_of(definitions.begin(), definitions.end(), [](const NodeFuncDef* def) { return def->Init(); }))
        ErrorLog::Fail("constructor " + m_pFuncInfo->GetStrName() + " of layer " +
                           info.GetModule()->GetLayer().GetLayerName() +
                           " is defined in more than one branch of a conditional, and the initialisers of only one "
                           "could move to the constructor of layer " +
                           m_Layer.GetLayerName() + " that refines it: define it once, with the conditional inside",
                       *definitions.back()->GetDecl()->GetNameNode()->GetFirstToken());
}

/// The lower initialisers would join one of the top constructor's definitions only.
bool VarizazTransform::ReportsTopConstructorInBranches(const NodeFuncDef& top,
                                                       const std::vector<NodeFuncDef*>& lower) const
{
    const std::vector<NodeFuncDef*> definitions = GetDefinitionsInBranches(*m_pFuncInfo);
    if (definitions.empty() ||
        std::none_of(lower.begin(), lower.end(), [](const NodeFuncDef* def) { return def->Init(); }))
        return false;
    if (&top == definitions.front())
        ErrorLog::Fail("constructor " + m_pFuncInfo->GetStrName() + " of layer " + m_Layer.GetLayerName() +
                           " is defined in more than one branch of a conditional, and the initialisers of the layers "
                           "below could move to only one: define it once, with the conditional inside",
                       *definitions.back()->GetDecl()->GetNameNode()->GetFirstToken());
    return true;
}

/// `X() #ifdef A : m_A(1) #else : m_A(2) #endif`: the list of another layer could join one branch only, and a lower
/// list would take the other branches with it.
bool VarizazTransform::ReportsListUnderConditional(const NodeFuncDef& def, const Str& layer,
                                                   const Str& consequence) const
{
    Token* listStart = def.Init() ? def.Init()->GetFirstToken() : def.Body()->GetFirstToken();
    for (const Token& token : TokenRange{def.GetDecl()->Params()->GetBrace()->GetLastToken(), listStart})
        if (IsDirective(token)) {
            ErrorLog::Fail("the initialisers of constructor " + m_pFuncInfo->GetStrName() + " of layer " + layer +
                               " stand under a conditional, " + consequence + ": write the conditional inside one list",
                           token);
            return true;
        }
    return false;
}

/// Initialisers written after the class may use what that text declares, such as an include or a helper, which the
/// header does not see if they move to a constructor defined in its class.
void VarizazTransform::WarnOfInitializersMovedIntoClass(const NodeFuncDef& source, const NodeFuncDef& target) const
{
    if (!source.Init() || source.GetDecl()->IsInClassBody() || !target.GetDecl()->IsInClassBody())
        return;
    // Members, the constructor's parameters and literals are seen anywhere in the class.
    const NodeFuncParams& params = *source.GetDecl()->Params();
    bool usesOtherNames = false;
    for (const Initializer& entry : source.Init()->GetInitializers())
        for (const Token& token : entry.arguments)
            usesOtherNames =
                usesOtherNames ||
                (token.is_identifier() && !IsKind(PrevSignificant(&token), TOK_DOT, TOK_ARROW, TOK_COLON_COLON) &&
                 params.Find(token.view()) < 0 && !m_Class.FindMemberOwner(token.text()));
    const VUDModule* module = source.GetDecl()->GetInfo()->GetModule();
    if (usesOtherNames && module && module->FindFreeCodeAfterClass())
        ErrorLog::OnWarning("the initialisers of this constructor move to that of layer " + m_Layer.GetFeatureName() +
                                ", defined in its class, where the text after this class is not seen: define that "
                                "constructor after its class too",
                            *source.GetDecl()->GetNameNode()->GetFirstToken());
}

/// A lower constructor's initialisers move to the top constructor, behind an `#undef` that their layer writes in the
/// class after them of a macro that they name.
bool VarizazTransform::ReportsMacroUndefinedBehindInitializers(const NodeFuncDef& lower) const
{
    const TokenRange list = lower.Init() ? lower.Init()->GetTokens() : TokenRange{};
    const Token* undef = FindUndefBehind(list, *lower.GetDecl());
    if (undef)
        ErrorLog::Fail("the initialisers of constructor " + m_pFuncInfo->GetStrName() + " of layer " +
                           lower.GetDecl()->GetInfo()->GetModule()->GetLayer().GetLayerName() + " name the macro " +
                           Str(NameOnItsLine(*undef)->view()) +
                           ", which that layer undefines behind them in its class, in front of the constructor of "
                           "layer " +
                           m_Layer.GetLayerName() + " that they move to: undefine the macro after the class",
                       *undef);
    return undef;
}

void VarizazTransform::TransformCtorInitializer(NodeFuncDef& def)
{
    BaseTransform::TransformCtorInitializer(def);
    const std::vector<NodeFuncDef*> constructors = GetMergedConstructors();
    if (constructors.empty())
        return;
    if (ReportsTopConstructorInBranches(def, constructors) ||
        ReportsListUnderConditional(def, m_Layer.GetLayerName(), "where those of the layers below cannot join them"))
        return;
    InitializerMerge merge(def, m_Module);
    for (NodeFuncDef* constructor : constructors) {
        ReportConstructorInBranches(*constructor);
        if (constructor->Init() &&
            ReportsListUnderConditional(
                *constructor, constructor->GetDecl()->GetInfo()->GetModule()->GetLayer().GetLayerName(),
                "which cannot move to the constructor of layer " + m_Layer.GetLayerName() + " that refines it"))
            return;
        WarnOfInitializersMovedIntoClass(*constructor, def);
        if (ReportsMacroUndefinedBehindInitializers(*constructor))
            return;
        merge.Take(*constructor);
    }
    if (merge.KeepsDelegationAlone())
        merge.SortByDeclaration();
}

void VarizazTransform::TransformFuncDecl(const ModuleMethod& method)
{
    CheckChain();
    WarnOfFieldsLeftOutOfCopy();
    if (IsPlaceholder(*method.info) && !IsSuperseded(*method.info))
        for (NodeFuncDef* constructor : GetMergedConstructors()) {
            if (constructor->Init())
                InitializerMerge::KeepParametersUsed(*constructor, m_Module);
            constructor->DeleteInitializer(); // nothing runs them any more
        }
    const bool carriesOneHead = !HasBranchesThatCarryOtherHeads(method);
    for (NodeFuncDecl* decl : method.decls) {
        if (m_pRefiningFunc && !IsJavaLike(decl->GetLanguage()))
            WarnOfMacrosInHead(*decl);
        if (carriesOneHead && decl->IsInClassBody() && !HasDirectiveCarriedUp(*decl) && !HasHeadsInBranches(*decl)) {
            InheritDefaultArguments(*decl);
            HandVirtualUp(*decl);
            HandPureUp(*decl);
        }
        if (m_pRefiningFunc && !m_Class.HasDynamicLayer()) // the interface of a bound class bears none
            HandAttributesUp(*decl, *m_pRefiningFunc->GetDecl());
    }
    if (!IsSuperseded(*method.info))
        TakeParametersByReferenceBelow(); // now that the top one has taken over their default values
    ReportConditionalRefinement();
    WarnOfDroppedNoexcept();
    BaseTransform::TransformFuncDecl(method);
}

/// The composed method throws as the top layer says, and an override that may throw where the virtual method it
/// overrides may not is refused by the compiler. A destructor keeps what the layer below says.
void VarizazTransform::WarnOfDroppedNoexcept() const
{
    if (!m_pRefiningFunc || m_bDtor || NoexceptCondition(*m_pFuncInfo->GetDecl()).IsEmpty() ||
        !m_Class.DeclaresVirtual(m_pFuncInfo->GetStrName().View()))
        return;
    const NodeFuncDecl& refining = *m_pRefiningFunc->GetDecl();
    if (!FindExceptionSpecification(refining))
        ErrorLog::OnWarning(m_pFuncInfo->GetStrName() + " of layer " +
                                m_pRefiningFunc->GetModule()->GetLayer().GetLayerName() +
                                " drops the noexcept of layer " + m_Layer.GetLayerName() +
                                ", so that the composed method may throw, and no override of a virtual method "
                                "that may not throw may: write noexcept in the refinement too",
                            *refining.GetNameNode()->GetFirstToken());
}

/// The method below takes its new name whatever the condition, so where it is false the class lacks the method. A
/// constructor or destructor is not missed there: the compiler's own one stands in, and those below never run.
/// A method below under an #if of its own is left to the user.
void VarizazTransform::ReportConditionalRefinement() const
{
    const VUDModule* above = m_pRefiningFunc ? m_pRefiningFunc->GetModule() : nullptr;
    if (!above || !above->HasConditionalsInClass() || !RenameFunc(*m_pFuncInfo))
        return;
    const NodeFuncDecl& refining = *m_pRefiningFunc->GetDecl();
    if (!IsUnderConditional(refining) || IsUnderConditional(*m_pFuncInfo->GetDecl()) || IsInEveryBranch(refining))
        return;
    if (m_bCtor || m_bDtor)
        ErrorLog::Fail(Str("the refinement of ") + (m_bCtor ? "constructor " : "destructor ") +
                           m_pFuncInfo->GetStrName() + " stands under #if: where the condition is false, the " +
                           (m_bCtor ? "constructors" : "destructors") +
                           " of the layers below never run: define it whatever the condition, with the conditional "
                           "inside its body",
                       *refining.GetNameNode()->GetFirstToken());
    else
        ErrorLog::OnWarning("the refinement of " + m_pFuncInfo->GetStrName() +
                                " stands under #if: where the condition is false, the class has no such method",
                            *refining.GetNameNode()->GetFirstToken());
}

/// Whether the declaration lies in a branch that a condition decides. The parser reads the first branch of a
/// conditional that is not `#if 0`, so the `#else` behind an `#if 0` is always compiled, as is an `#elif 1` there.
bool VarizazTransform::IsUnderConditional(const NodeFuncDecl& decl)
{
    const NodeClassDef* owner = decl.GetClass();
    if (!owner || !decl.IsInClassBody())
        return false;
    struct Branch {
        bool isCertain;
        bool followsOnlyZeros;
    };
    std::vector<Branch> open;
    const auto condition = [](const Token& head) { return CodeOf({head.next(), EndOfDirective(head)}).Trim(); };
    for (const Token& token : TokenRange{owner->Body()->GetFirstToken(), decl.GetNameNode()->GetFirstToken()}) {
        if (!token.is_preprocessor())
            continue;
        switch (token.type()) {
        case TOK_PRE_IF:
        case TOK_PRE_IFDEF:
        case TOK_PRE_IFNDEF: open.push_back({false, IsIfZero(token)}); break;
        case TOK_PRE_ELIF:
            if (!open.empty())
                open.back() = {open.back().followsOnlyZeros && condition(token) == "1",
                               open.back().followsOnlyZeros && condition(token) == "0"};
            break;
        case TOK_PRE_ELSE:
            if (!open.empty())
                open.back().isCertain = open.back().followsOnlyZeros;
            break;
        case TOK_PRE_ENDIF:
            if (!open.empty())
                open.pop_back();
            break;
        default: break;
        }
    }
    return std::any_of(open.begin(), open.end(), [](const Branch& branch) { return !branch.isCertain; });
}

/// A mixin's method lies below in the same layer.
Str VarizazTransform::DescribeRefinedModule() const
{
    const VUDModule& refined = *m_pRefinedFunc->GetModule();
    return refined.IsMixin() ? "the mixin " + refined.GetMixinName() : Str("another layer");
}

/// Reports the chains in which some layer's code would drop out without a compiler noticing.
void VarizazTransform::CheckChain() const
{
    if (!IsPlaceholder(*m_pFuncInfo) || IsComposedAsDefault(*m_pFuncInfo))
        return;
    const NodeFuncDecl& decl = *m_pFuncInfo->GetDecl();
    // `X::X(const X&) = default;` after the class defaults what the class only declares.
    const NodeFuncDecl* defaulting = FindDefaultingDecl(*m_pFuncInfo);
    const Token& name = *(defaulting ? defaulting : &decl)->GetNameNode()->GetFirstToken();
    if (defaulting && m_pRefinedFunc)
        ErrorLog::OnWarning("defaulted " + m_pFuncInfo->GetStrName() + " replaces that of layer " +
                                m_pRefinedFunc->GetModule()->GetLayer().GetLayerName() +
                                ", so that the class goes without the code of that layer, and has what the compiler "
                                "makes of it",
                            name);
    else if (defaulting && m_pRefiningFunc)
        ErrorLog::OnWarning(
            "defaulted " + m_pFuncInfo->GetStrName() +
                " is replaced by that of another layer, so that the class goes without what the compiler "
                "would have made of it, such as the copy of each member",
            name);
    else if (m_pRefinedFunc && !m_pRefiningFunc && !decl.IsDeleted() && (m_bCtor || m_bDtor || !IsLeftToCompiler()))
        ErrorLog::Fail(m_pFuncInfo->GetStrName() + " refines that of " + DescribeRefinedModule() +
                           " and must be defined in its module" + DescribeDefinitionInSources("cannot refine"),
                       name);
    // A source file would define the method of the interface, which vesk writes, not that of the unit's part.
    else if (m_Class.HasDynamicLayer() && !IsSuperseded(*m_pFuncInfo) && !decl.IsDeleted() && !decl.IsDefaulted() &&
             !IsLeftToCompiler() && !IsDefinedAfterAClass())
        ErrorLog::Fail(m_pFuncInfo->GetStrName() +
                           " is declared in a class bound at run time and must be defined in its module" +
                           DescribeDefinitionInSources("cannot define a part's method"),
                       name);
    else if (m_pRefiningFunc)
        ReportDefinitionInSourcesAbove();
    else if (!decl.IsDeleted() && !decl.IsDefaulted() && !m_pFuncInfo->IsAbstract() &&
             !IsJavaLike(m_ClassDef.GetLanguage()))
        ReportDefinitionOutsideModule();
}

/// A guard goes into a body that its layer's module holds, and a mixin's methods reach the classes that take it in
/// from its modules alone: the definition elsewhere of a method that they declare is neither guarded nor copied.
void VarizazTransform::ReportDefinitionOutsideModule() const
{
    const Token& name = *m_pFuncInfo->GetDecl()->GetNameNode()->GetFirstToken();
    if (m_Module.IsMixin())
        ErrorLog::Fail((m_bCtor ? "constructor " : "") + GetNameAsWritten() + " of the mixin " +
                           m_Module.GetMixinName() + " must be defined in its module, from which alone class " +
                           m_Class.GetOrigClassName() + " takes it in" +
                           DescribeDefinitionInSources("defines it for class " + m_Module.GetMixinName() + " alone"),
                       name);
    else if (m_Layer.DynamicIfConfig())
        ErrorLog::Fail(m_pFuncInfo->GetStrName() + " of layer " + m_Layer.GetLayerName() +
                           ", which has a condition, must be defined in its module, where its guard goes" +
                           DescribeDefinitionInSources("cannot be guarded"),
                       name);
}

/// A mixin's static field, as its methods, reaches the classes that take it in from its modules alone: a source file
/// of its layer defines the field of the mixin, and that of each class stays undefined.
void VarizazTransform::ReportMixinFieldsDefinedInSources() const
{
    if (!m_Module.IsMixin())
        return;
    for (const MemberVarInfo* field : m_Module.GetFields()) {
        const Token* name = field->GetNameToken();
        if (!name || !field->GetType()->IsStatic() || field->GetType()->IsInline())
            continue;
        const Str sources =
            DescribeDefinitionInSources(name->view(), "defines it for class " + m_Module.GetMixinName() + " alone");
        if (!sources.IsEmpty())
            ErrorLog::Fail("static field " + Str(name->view()) + " of the mixin " + m_Module.GetMixinName() +
                               " must be defined in its module, from which alone class " + m_Class.GetOrigClassName() +
                               " takes it in" + sources,
                           *name);
    }
}

/// A declaration that gives way to a method defined above drops out of the composed class, and the definition of a
/// source file of its layer would define that method a second time, which no compiler takes. A source file that only
/// names the method may do so otherwise, so that is a warning.
void VarizazTransform::ReportDefinitionInSourcesAbove() const
{
    const FuncInfo* above = m_pRefiningFunc;
    while (above && IsPlaceholder(*above))
        above = above->GetRefiningFunc();
    if (!above)
        return;
    const Str message = m_pFuncInfo->GetStrName() + " of layer " + m_Layer.GetLayerName() +
                        " only declares what layer " + above->GetModule()->GetLayer().GetLayerName() +
                        " defines, which the composed class takes";
    const Token& name = *m_pFuncInfo->GetDecl()->GetNameNode()->GetFirstToken();
    const Str definition = DescribeDefinitionInSources("would define it a second time", true);
    if (!definition.IsEmpty()) {
        ErrorLog::Fail(message + definition, name);
        return;
    }
    const Str sources = DescribeDefinitionInSources("cannot be composed");
    if (!sources.IsEmpty())
        ErrorLog::OnWarning(message + sources, name);
}

/// A copy or move constructor that refines nothing stands in place of the one that the compiler would write without
/// its layer, and copies no field of the layers below but those that it, or a constructor that refines it, names.
void VarizazTransform::WarnOfFieldsLeftOutOfCopy() const
{
    if (!m_bCtor || m_pFuncInfo->GetRefinedFunc() || !m_pFuncInfo->GetDef() || m_Class.HasDynamicLayer() ||
        !IsCopyOrMove(*m_pFuncInfo->GetDecl(), m_Class.GetName()))
        return;
    std::vector<TokenRange> chain;
    for (const FuncInfo* func = m_pFuncInfo; func; func = func->GetRefiningFunc())
        if (const NodeFuncDef* def = func->GetDef())
            chain.push_back({def->GetFirstToken(), def->GetLastToken()});
    Str leftOut;
    for (const VUDModule* module : m_Class.GetModules()) {
        if (module == &m_Module)
            break;
        Str names;
        for (const MemberVarInfo* field : module->GetFields())
            if (!field->GetType()->IsStatic() && std::none_of(chain.begin(), chain.end(), [&](TokenRange code) {
                    return Mentions(code, field->GetName()->GetText());
                }))
                names << (names.IsEmpty() ? "" : ", ") << field->GetStrName();
        if (!names.IsEmpty())
            leftOut << (leftOut.IsEmpty() ? "" : " and ") << "of layer " << module->GetLayer().GetLayerName() << " ("
                    << names << ")";
    }
    if (!leftOut.IsEmpty())
        ErrorLog::OnWarning("constructor " + m_pFuncInfo->GetStrName() + " of layer " + m_Layer.GetLayerName() +
                                " refines nothing, so it copies only the fields that it names, where the class would "
                                "copy itself without the layer, and leaves out those " +
                                leftOut + ": copy them in its initialisers, or define it in a layer below",
                            *m_pFuncInfo->GetDecl()->GetNameNode()->GetFirstToken());
}

/// Whether the compiler is left to find the definition of a method that the class only declares: the methods of Java
/// and C#, which may be abstract or native, and abstract methods.
bool VarizazTransform::IsLeftToCompiler() const
{
    return IsJavaLike(m_ClassDef.GetLanguage()) || m_pFuncInfo->IsAbstract();
}

/// A module may define a method behind its class that the class of another layer declares.
bool VarizazTransform::IsDefinedAfterAClass() const
{
    const std::vector<VUDModule*>& modules = m_Class.GetModules();
    return std::any_of(modules.begin(), modules.end(), [&](const VUDModule* module) {
        const std::vector<ModuleMethod>& methods = module->GetMethods();
        return std::any_of(methods.begin(), methods.end(), [&](const ModuleMethod& method) {
            return method.info != m_pFuncInfo && method.info->GetDef() && method.info->IsSame(*m_pFuncInfo);
        });
    });
}

/// The method's name as the user wrote it: a mixin's constructor and destructor bear the mixin's name, which the copy
/// in the class that takes it in has given up.
Str VarizazTransform::GetNameAsWritten() const
{
    if ((m_bCtor || m_bDtor) && m_Module.IsMixin())
        return (m_bDtor ? "~" : "") + m_Module.GetMixinName();
    return m_pFuncInfo->GetStrName();
}

/// What the message of a method that is only declared adds where a source file of its layer names it, as a definition
/// there does, or with `defines`, where one defines it: the composer appends that file as it is, and `fails` says what
/// the file then cannot do. The second form asks for the member's own name, and a defining class where one defines it.
Str VarizazTransform::DescribeDefinitionInSources(const Str& fails, bool defines) const
{
    const Str written = GetNameAsWritten();
    const std::string_view name = written.View();
    return DescribeDefinitionInSources(name.substr(0, name.find_first_of(" \t(<+-*/%^&|~!=,[>", 1)), fails,
                                       defines ? m_Class.GetOrigClassName().View() : std::string_view());
}

Str VarizazTransform::DescribeDefinitionInSources(std::string_view member, const Str& fails,
                                                  std::string_view definingClass) const
{
    const Str source = m_Layer.FindSourceNaming(member, definingClass);
    if (source.IsEmpty())
        return Str();
    return ": " + File::ExtractFileName(source) + " of layer " + m_Layer.GetLayerName() +
           (definingClass.empty() ? " names it" : " defines it") + ", but a source file is appended as it is and " +
           fails +
           ", so move that definition behind the class in this module, whose text after the class goes to the composed "
           "source file";
}

/// What the refining method takes over from a declaration, its specifiers and default values, would leave the
/// directives behind: `virtual` under an `#ifdef` would hold always, and a default value written in two branches
/// would become both.
bool VarizazTransform::HasDirectiveCarriedUp(const NodeFuncDecl& decl) const
{
    if (!m_pRefiningFunc || IsJavaLike(decl.GetLanguage()))
        return false;
    Token* end = decl.Params()->GetBrace()->GetLastToken();
    for (const Token& token : TokenRange{decl.GetFirstToken(), end})
        if (IsDirective(token)) {
            ErrorLog::Fail("the head of " + m_pFuncInfo->GetStrName() + " in layer " + m_Layer.GetLayerName() +
                               " holds a directive, which the method that refines it cannot take over with its "
                               "specifiers and default values: write the head without it",
                           token);
            return true;
        }
    return false;
}

/// Heads of the method in the branches of a conditional, in front of one body, as `#ifdef WIDE long Get(long v)
/// #else int Get(int v) #endif {...}`: only the first branch, which the parser reads, would take the new name.
bool VarizazTransform::HasHeadsInBranches(const NodeFuncDecl& decl) const
{
    if (!m_pRefiningFunc || IsJavaLike(decl.GetLanguage()))
        return false;
    const std::string_view name = m_pFuncInfo->GetName()->GetText();
    const Token* branch = nullptr;
    for (const Token* token = decl.Params()->GetBrace()->GetLastToken();
         token && !IsKind(token, TOK_OPEN_CURLY, TOK_SEMI_COLON, TOK_TRY); token = token->next()) {
        if (token->is_preprocessor() && (token->type() == TOK_PRE_ELSE || token->type() == TOK_PRE_ELIF)) {
            branch = token;
        } else if (branch && token->view() == name.substr(0, name.find_first_of(" \t(<", 1))) {
            ErrorLog::Fail("the head of " + m_pFuncInfo->GetStrName() + " in layer " + m_Layer.GetLayerName() +
                               " stands in a branch of a conditional whose other branch holds another head of it, "
                               "in front of one body, and only the first head would take the name that its refinement "
                               "gives it: write the whole method in each branch",
                           *branch);
            return true;
        }
    }
    return false;
}

/// What the method that refines this head takes over from it, as one text: the specifiers that the refinement does not
/// write itself and the default values of the parameters that it gives none.
Str VarizazTransform::DescribeCarriedUp(const NodeFuncDecl& decl) const
{
    const NodeFuncDecl& refining = *m_pRefiningFunc->GetDecl();
    const auto holds = [this](const NodeFuncDecl& head, std::string_view word) {
        return head.FindSpecifier(word) || head.FindInSuffix(word) || FindSpeltSpecifier(head, word);
    };
    Str carried;
    for (const auto& [kind, word] : kCarriedSpecifiers)
        if ((decl.FindSpecifier(kind) || holds(decl, word)) && !(refining.FindSpecifier(kind) || holds(refining, word)))
            carried << word << ' ';
    for (const std::string_view word : {"constexpr", "override", "final"})
        if (holds(decl, word) && !holds(refining, word))
            carried << word << ' ';
    const NodeFuncParams& params = *decl.Params();
    for (int i = 0; i < params.GetCount() && i < refining.Params()->GetCount(); ++i)
        if (!refining.Params()->GetParam(i).value)
            carried << i << '=' << CodeOf(params.GetParam(i).value) << ' ';
    return carried;
}

/// The whole method in each branch of a conditional, as `#ifdef POLY virtual int Get() {...} #else int Get() {...}
/// #endif`: the method that refines it would take over the specifiers and default values of the first branch, which
/// the parser reads, for every build.
bool VarizazTransform::HasBranchesThatCarryOtherHeads(const ModuleMethod& method) const
{
    if (!m_pRefiningFunc || IsJavaLike(method.info->GetDecl()->GetLanguage()))
        return false;
    const NodeFuncDecl* first = nullptr;
    for (const NodeFuncDecl* decl : method.decls) {
        if (!decl->IsInClassBody())
            continue;
        if (!first) {
            first = decl;
        } else if (DescribeCarriedUp(*decl) != DescribeCarriedUp(*first)) {
            ErrorLog::Fail("the heads of " + m_pFuncInfo->GetStrName() + " in layer " + m_Layer.GetLayerName() +
                               " in the branches of a conditional differ in the specifiers or default values that "
                               "the method of layer " +
                               m_pRefiningFunc->GetModule()->GetLayer().GetLayerName() +
                               " that refines it takes over, and it can take those of one branch only: write them "
                               "alike in each branch, or write them in the refinement",
                           *decl->GetNameNode()->GetFirstToken());
            return true;
        }
    }
    return false;
}

/// Callers that rely on a lower layer's default values go on compiling.
void VarizazTransform::InheritDefaultArguments(NodeFuncDecl& decl) const
{
    const FuncInfo* refined = m_pFuncInfo->GetRefinedFunc();
    if (!refined)
        return;
    NodeFuncParams& params = *decl.Params();
    for (int i = 0; i < params.GetCount(); ++i)
        if (refined->GetDecl()->Params()->GetParam(i).value && !params.GetParam(i).value) {
            const NodeFuncDecl& written = WhereDefaultIsWritten(*refined, i);
            const TokenRange value = written.Params()->GetParam(i).value;
            if (const Token* undef = FindUndefBehind(value, written)) {
                ErrorLog::Fail("the default value of " + m_pFuncInfo->GetStrName() + " in layer " +
                                   written.GetInfo()->GetModule()->GetLayer().GetLayerName() + " names the macro " +
                                   Str(NameOnItsLine(*undef)->view()) +
                                   ", which that layer undefines behind it in its class, in front of the method of "
                                   "layer " +
                                   m_Layer.GetLayerName() +
                                   " that takes the value over: undefine the macro after the class",
                               *undef);
                continue;
            }
            params.SetDefaultValue(i, CodeForTemplateAbove(value, written, decl));
            // The value keeps the place where it is written, which `__LINE__` and `__FILE__` in it tell.
            params.GetParam(i).value.last->location(value.last->location());
        }
}

/// A function that is virtual in any layer is virtual in the composed class, and one that a layer declares
/// `static` or `explicit`, in C++ `constexpr`, `override` or `final`, in Java `final` or `synchronized`, or in C#
/// `sealed`, is so too. In C#, where `override` is the language's own word, the lowest layer says which of the two
/// holds.
void VarizazTransform::HandVirtualUp(const NodeFuncDecl& decl) const
{
    if (!m_pRefiningFunc)
        return;
    NodeFuncDecl& refining = *m_pRefiningFunc->GetDecl();
    const NodeLanguage language = decl.GetLanguage();
    if (language == NodeLanguage::CSharp) {
        RemoveIfPresent(refining.FindSpecifier(TOK_OVERRIDE));
        if (decl.FindSpecifier(TOK_OVERRIDE)) { // which C# takes without `virtual`
            RemoveIfPresent(refining.FindSpecifier(TOK_VIRTUAL));
            refining.AddSpecifier(TOK_OVERRIDE);
        }
    }
    for (const auto& [kind, word] : kCarriedSpecifiers)
        if ((decl.FindSpecifier(kind) || FindSpeltSpecifier(decl, word)) &&
            !(refining.FindSpecifier(kind) || FindSpeltSpecifier(refining, word)))
            refining.AddSpecifier(kind);
    if (const TokenRange condition = ExplicitCondition(decl);
        condition && refining.FindSpecifier(TOK_EXPLICIT) && !ExplicitCondition(refining))
        InsertAfter(*refining.FindSpecifier(TOK_EXPLICIT), CodeForTemplateAbove(condition, decl, refining));
    if (IsJavaLike(language))
        for (const char* word : kWholeMethodModifiers)
            if (decl.FindSpecifier(word) && !refining.FindSpecifier(word))
                refining.AddSpecifier(word);
    if (IsJava(decl))
        TakeVarargsAsBelow(decl, refining);
    if (language != NodeLanguage::Cpp && language != NodeLanguage::Unknown)
        return;
    // Where no base can declare the method with its parameters, a refinement's `override` can only mean the method of
    // the layer below, which the composed method is, and the compiler would refuse it.
    const auto hasInSuffix = [this](const NodeFuncDecl& head, std::string_view word) {
        return head.FindInSuffix(word) || FindSpeltSpecifier(head, word);
    };
    if (!m_Class.MayInheritMethod(m_pFuncInfo->GetName(), m_pFuncInfo) && !m_Class.HasDynamicLayer()) {
        RemoveIfPresent(refining.FindInSuffix("override"));
        RemoveIfPresent(FindSpeltSpecifier(refining, "override"));
    } else if (hasInSuffix(decl, "override") && !hasInSuffix(refining, "override")) {
        refining.AddToSuffix(new Token(TOK_OVERRIDE, Token::keyword_id));
    }
    if (hasInSuffix(decl, "final") && !hasInSuffix(refining, "final"))
        refining.AddToSuffix(new Token(TOK_ID, Token::identifier_id, "final"));
    // A caller may use the value in a constant expression, which the renamed method below no longer answers.
    const auto isConstexpr = [this](const NodeFuncDecl& head) {
        return head.FindSpecifier("constexpr") || FindSpeltSpecifier(head, "constexpr");
    };
    if (isConstexpr(decl) && !isConstexpr(refining) && !refining.FindSpecifier("consteval"))
        refining.AddSpecifier("constexpr");
}

/// A pure function that its layer also defines after the class, such as `virtual ~X() = 0;`, makes the class
/// abstract, and the composed function that runs it is pure too: a destructor always, a method where it calls
/// `super`. Only a declaration without a body can be pure, so such a function must be defined after the class.
void VarizazTransform::HandPureUp(const NodeFuncDecl& decl) const
{
    if (!m_pRefiningFunc || !decl.IsPure() || IsPlaceholder(*m_pFuncInfo) || m_Class.HasDynamicLayer())
        return;
    NodeFuncDecl& refining = *m_pRefiningFunc->GetDecl();
    const NodeFuncDef* def = m_pRefiningFunc->GetDef();
    if (refining.IsPure() || (!m_bDtor && !(def && Mentions(def->Body()->GetTokens(), "super"))))
        return;
    if (!refining.IsHead()) {
        refining.AddPureSpecifier();
        return;
    }
    const Str name = m_pFuncInfo->GetStrName();
    ErrorLog::Fail(name + " is pure in layer " + m_Layer.GetLayerName() + ", which keeps class " +
                       m_Class.GetOrigClassName() + " abstract, but the " + name + " of layer " +
                       m_pRefiningFunc->GetModule()->GetLayer().GetLayerName() +
                       " that runs it is defined in its class, where it cannot be pure: declare it in the class and "
                       "define it after the class",
                   *refining.GetNameNode()->GetFirstToken());
}

/// An attribute such as `[[nodiscard]]` or `[[deprecated]]` is meant for the callers of the function, who reach the
/// top layer's; on the renamed one below, which only the layer above calls, it would warn about vesk's own call.
void VarizazTransform::HandAttributesUp(const NodeFuncDecl& decl, NodeFuncDecl& refining) const
{
    std::vector<std::pair<TokenRange, Str>> attributes;
    for (const TokenRange attribute : decl.GetAttributes())
        attributes.emplace_back(attribute, CodeOf(attribute));
    if (!ClassDefinesMacros() && attributes.empty())
        return;
    for (Token& word : HeadWords(decl))
        if (const Str text = SpecifierSpeltBy(word); text.StartsWith("[["))
            attributes.emplace_back(TokenRange{&word, &word}, text);
    std::vector<Str> present;
    for (const TokenRange attribute : refining.GetAttributes())
        present.push_back(CodeOf(attribute));
    for (Token& word : HeadWords(refining))
        if (const Str text = SpecifierSpeltBy(word); text.StartsWith("[["))
            present.push_back(text);
    for (const auto& [attribute, text] : attributes) {
        if (std::find(present.begin(), present.end(), text) == present.end())
            refining.AddAttribute(text);
        RemoveTokens(attribute);
    }
}

void VarizazTransform::TransformFuncDeclStmt(bool isOutsideClass, NodeFuncDecl& decl)
{
    const bool isRefined = RenameFunc(*m_pFuncInfo);
    if (isRefined || decl.GetLanguage() != NodeLanguage::CSharp)
        RemoveIfPresent(decl.FindSpecifier(TOK_OVERRIDE));
    if (isRefined)
        MakePlainMethod(decl);

    // A definition outside the class goes into the source file, where no caller would find it if it were inline;
    // but that of an explicit specialization goes into the header, which many files include.
    const NodeFuncDef* def = m_pFuncInfo->GetDef();
    const bool isDefinedOutside = def && !def->GetDecl()->IsInClassBody();
    if (isDefinedOutside && IsExplicitSpecialization(*def->GetDecl())) {
        if (&decl == def->GetDecl() && !decl.FindSpecifier(TOK_INLINE))
            decl.AddSpecifier(TOK_INLINE);
    } else if (isDefinedOutside) {
        RemoveIfPresent(decl.FindSpecifier(TOK_INLINE));
        RemoveIfPresent(FindSpeltSpecifier(decl, "inline"));
    } else if (isRefined && m_bInlineRefined) {
        MakeInline(decl);
        RemoveIfPresent(FindSpeltSpecifier(decl, "inline")); // which the written `inline` would repeat
    }
    BaseTransform::TransformFuncDeclStmt(isOutsideClass, decl);
}

/// `template <>` in front of the declaration.
bool VarizazTransform::IsExplicitSpecialization(const NodeFuncDecl& decl)
{
    const Token* first = decl.GetFirstToken();
    if (EndOfEmptyTemplateHeader(first))
        return true;
    const Token* close = PrevSignificant(first);
    return close && EndOfEmptyTemplateHeader(PrevSignificant(PrevSignificant(close))) == close;
}

/// Java lets only a constructor give a `final` field its value (C# a `readonly` one), and the refined constructor
/// becomes a method, which cannot set such a field: a field that it sets loses the word, with a warning, as a higher
/// layer could then assign it. A field with a value of its own, a static one, and one that only constructors that stay
/// constructors set, keep the word.
void VarizazTransform::UnfreezeBlankFinals(const NodeFuncDecl& constructor) const
{
    const NodeFuncDef* def = constructor.GetDef();
    if (!def || !m_pRefiningFunc)
        return;
    const char* word = constructor.GetLanguage() == NodeLanguage::CSharp ? "readonly" : "final";
    for (const VUDModule* module : m_Module.GetTransformationModule()->GetModules()) {
        for (const MemberVarInfo* field : module->GetFields()) {
            const NodeAssignment* node = field->GetVarNode();
            if (!node || !IsKind(node->GetParent(), NodeTypes::VariableList))
                continue;
            NodeVarDecl& decl = static_cast<NodeVariableList*>(node->GetParent())->GetDecl();
            const Token& name = *node->GetIdNode()->GetFirstToken();
            const bool hasValue = HasText(NextSignificant(node->GetIdNode()->GetLastToken()), "=");
            if (hasValue || !decl.GetType()->GetModifier(word) || decl.GetType()->GetModifier("static") ||
                !Mentions(def->Body()->GetTokens(), name.view()))
                continue;
            ErrorLog::OnWarning(Str("field ") + name.view() + " of layer " + module->GetLayer().GetLayerName() +
                                    " loses its " + word + ", as the constructor of layer " + m_Layer.GetLayerName() +
                                    " that sets it becomes a method when layer " +
                                    m_pRefiningFunc->GetModule()->GetLayer().GetLayerName() +
                                    " refines it, and only a constructor may set a " + word +
                                    " field: give it its value where it is declared to keep it " + word,
                                name);
            decl.GetType()->DeleteModifier(word);
        }
    }
}

void VarizazTransform::RemoveExplicit(NodeFuncDecl& decl)
{
    if (const TokenRange condition = ExplicitCondition(decl))
        RemoveTokens(condition);
    RemoveIfPresent(decl.FindSpecifier(TOK_EXPLICIT));
}

/// The text of the macro that the word calls, where a module of the class defines it; or null.
const Str* VarizazTransform::FindClassMacroText(const Token& word) const
{
    if (!word.is_identifier())
        return nullptr;
    for (const VUDModule* module : m_Module.GetTransformationModule()->GetModules())
        if (const VUDModule::Macro* macro = module->FindMacro(word.view()))
            return &macro->definition;
    return nullptr;
}

/// The specifier that the word spells where the class's own directives define it as one, such as `virtual` for
/// `#define SHAPE_VIRTUAL virtual` or `[[deprecated]]` for an attribute; empty for any other word. vesk expands no
/// other macro.
Str VarizazTransform::SpecifierSpeltBy(const Token& word) const
{
    const Str* definition = FindClassMacroText(word);
    if (!definition)
        return {};
    const Str& text = *definition;
    const bool isAttribute = text.StartsWith("[[") && text.EndsWith("]]");
    return isAttribute || std::count(std::begin(kSpeltSpecifiers), std::end(kSpeltSpecifiers), text.View()) > 0 ? text
                                                                                                                : Str();
}

/// The word of the head, in front of the name or behind the parameters, that a macro of the class makes the
/// specifier; or null.
Token* VarizazTransform::FindSpeltSpecifier(const NodeFuncDecl& decl, std::string_view specifier) const
{
    if (!ClassDefinesMacros()) // as most do: every head that the transform reads asks
        return nullptr;
    for (Token& token : HeadWords(decl))
        if (SpecifierSpeltBy(token) == specifier)
            return &token;
    return nullptr;
}

/// A specifier is read from the macro's text, which vesk sees only where the class's modules define the macro: a
/// word in capitals in front of another one, or behind the parameters, may be one that it cannot carry up.
void VarizazTransform::WarnOfMacrosInHead(const NodeFuncDecl& decl) const
{
    const TokenRange returnType = decl.GetSuffix().returnType;
    const auto isInReturnType = [returnType](const Token& word) {
        if (returnType)
            for (const Token& token : returnType)
                if (&token == &word)
                    return true;
        return false;
    };
    const Token* params = decl.Params()->GetBrace()->GetFirstToken();
    bool isBehindParams = false;
    ForEachHeadWord(decl, [&](const Token& token) {
        isBehindParams = isBehindParams || &token == params;
        const Token* next = NextSignificant(&token);
        const bool isSpecifierPlace = isBehindParams ? !isInReturnType(token) : IsWord(next);
        if (!isSpecifierPlace || !IsMacroName(&token) || FindClassMacroText(token) ||
            IsKind(PrevSignificant(&token), TOK_COLON_COLON))
            return;
        ErrorLog::OnWarning("the macro " + Str(token.view()) + " in the head of " + m_pFuncInfo->GetStrName() +
                                " of layer " + m_Layer.GetLayerName() +
                                " is defined outside the class's modules, and vesk does not expand it: a specifier, "
                                "such as virtual, that it spells is not carried up to the method that refines it; "
                                "write the specifier as itself",
                            token);
    });
}

void VarizazTransform::MakePlainMethod(NodeFuncDecl& decl) const
{
    RemoveExplicit(decl);
    if (decl.GetLanguage() == NodeLanguage::CSharp) { // which, as `explicit`, marks a conversion operator only
        RemoveIfPresent(decl.FindSpecifier("implicit"));
        // The renamed `string INamed.Name()` implements nothing of the interface: it is a private method of the class.
        if (const NodeID& name = *decl.GetNameNode(); name.IsQualified())
            RemoveTokens({name.GetFirstToken(), PrevSignificant(name.GetSimpleNameTokens().first)});
    }
    RemoveIfPresent(decl.FindSpecifier(TOK_VIRTUAL));
    for (const char* word : {"override", "final"})
        RemoveIfPresent(decl.FindInSuffix(word));
    if (ClassDefinesMacros()) // without macros no word spells a specifier
        for (Token& token : HeadWords(decl))
            if (const Str word = SpecifierSpeltBy(token);
                word == "virtual" || word == "explicit" || word == "override" || word == "final")
                RemoveToken(token);
    if (IsJavaLike(decl.GetLanguage())) // C# takes `sealed` only with `override`, which the method loses
        for (const char* word : {"final", "sealed"})
            RemoveIfPresent(decl.FindSpecifier(word));
    decl.DeletePureSpecifier();
    if (m_bCtor && IsJavaLike(decl.GetLanguage()))
        UnfreezeBlankFinals(decl);
    if (const NodeFuncDef* def = decl.GetDef();
        (m_bCtor || m_bDtor) && def && def->GetDecl() == &decl && decl.GetLanguage() == NodeLanguage::Cpp)
        if (RethrowAtEndOfHandlers(*def) && def->Init())
            ErrorLog::OnWarning("the initialisers of this constructor of " + m_Class.GetName() +
                                    " move to that of the top layer, where the handlers of its try-block do not "
                                    "catch what they throw",
                                *def->Init()->GetFirstToken());
    if (m_bCtor)
        decl.SetIsConstructor(false, "void");
    else if (m_bDtor)
        decl.SetIsDestructor(false, "void");
    HideJavaMethod(decl);
}
