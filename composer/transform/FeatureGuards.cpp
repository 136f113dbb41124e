// Layers with a condition. They are composed statically, but each of their methods first asks the product's own
// `Config` whether the feature is on; the product's `DynamicFeatureConfig` is told which features there are.

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/Identifier.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/CodeText.h"
#include "composer/transform/MethodSignature.h"
#include "composer/transform/RefinementChain.h"
#include "composer/transform/VarizazTransform.h"
#include "parser/grammar/Words.h"
#include "parser/model/FuncInfo.h"
#include "parser/model/VarInfo.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/NodeTemplateDef.h"

#include <algorithm>
#include <unordered_map>

using namespace Tavik;

namespace {

/// The members of the switch's Config that every guard calls.
constexpr std::string_view kSwitchMethods[] = {"GetInstance", "IsFeatureActive"};

Str EnumeratorOf(const Str& condition)
{
    return MakeIdentifier("feature_" + condition);
}

/// A class of the switch layer, named so that no member of the guarded class, such as a type `Config` of its own,
/// can hide it.
Str SwitchClass(const char* name)
{
    const Str nameSpace = Config::GetInstance()->GetNameSpace();
    return "::" + (nameSpace.IsEmpty() ? Str() : nameSpace + "::") + name;
}

/// The last token of the comment that the token is a piece of.
Token& EndOfComment(Token& piece)
{
    Token* end = &piece;
    const bool isBlockComment = !IsKind(piece.prev(), TOK_LINE_COMMENT);
    while (end->next() && end->next()->is_comment() && !(isBlockComment && end->is(TOK_CLOSE_COMMENT)))
        end = end->next();
    return *end;
}

/// The `try` of a function-try-block, whose handlers follow its body; null for a plain body.
Token* FunctionTryWord(const NodeFuncDef& def)
{
    if (def.GetLastToken() == def.Body()->GetLastToken())
        return nullptr;
    Token* word = PrevSignificant(def.Init() ? def.Init()->GetFirstToken() : def.Body()->GetFirstToken());
    return IsKind(word, TOK_TRY) ? word : nullptr;
}

/// Where the test goes: at the start of the body, but in front of a method's function-try-block, whose handlers
/// would otherwise catch what the method below throws while the feature is off. Braces of their own then hold both;
/// the closing one goes in front of that of the last handler, so that the definition ends where it did.
Token& OpenGuardedBody(NodeFuncDef& def)
{
    Token* word = FunctionTryWord(def);
    if (!word)
        return *def.Body()->GetFirstToken();
    InsertBefore(*def.GetLastToken(), "} ");
    Token* open = InsertBefore(*word, "{");
    word->AddWhitespaceBefore();
    return *open;
}

/// The return type as the head spells it, without specifiers: the type behind `->` where there is one. Empty for a
/// conversion, which names its type in place of one. Template parameters match by place, so with a `reader` those of
/// a method template take the names that the reader gives them.
Str ReturnTypeOf(const NodeFuncDecl& decl, const NodeFuncDecl* reader = nullptr)
{
    TokenRange type = decl.GetSuffix().returnType;
    if (!type && decl.GetReturnType())
        type = decl.GetReturnType()->GetTokens();
    return type ? GetDeclName(CodeForTemplateAbove(type, decl, reader ? *reader : decl)) : Str();
}

/// A class's `operator delete`, which never throws unless it says so.
bool IsDeallocation(const NodeFuncDecl& decl)
{
    Token* name = decl.GetNameNode()->GetFirstToken();
    return IsKind(name, TOK_OPERATOR) && IsKind(NextSignificant(name), TOK_DELETE) && !FindExceptionSpecification(decl);
}

} // namespace

Str VarizazTransform::TemplateArguments(const NodeFuncDecl& decl)
{
    if (!IsKind(decl.GetFirstToken(), TOK_TEMPLATE))
        return {};
    // Arguments are passed by place, so those behind a parameter without a name cannot be; the compiler takes the
    // defaults of the rest, or deduces them.
    Str arguments;
    const TemplateParam* unnamed = nullptr;
    for (const TemplateParam& param : decl.GetOwnTemplateParams()) {
        if (!param.name)
            unnamed = unnamed ? unnamed : &param;
        else if (unnamed)
            ErrorLog::Fail("a template parameter without a name stands in front of " + Str(param.name->view()) +
                               ", which the call of the layer below could then not pass on: name it",
                           *unnamed->first);
        else
            arguments << (arguments.IsEmpty() ? "" : ", ") << param.name->view() << (param.isPack ? "..." : "");
    }
    return arguments.IsEmpty() ? Str() : "<" + arguments + ">";
}

void VarizazTransform::AddFeatureGuard(NodeFuncDef& def)
{
    if (IsJavaLike(def.GetLanguage())) {
        ErrorLog::Fail("layer " + m_Layer.GetLayerName() + " has a condition, which only C++ modules can test",
                       *def.Body()->GetFirstToken());
        return;
    }

    if (!CanBeGuarded(def))
        return;

    ::Array<Str> conditions;
    m_Layer.GetDynamicIfConfigNames(conditions);
    Str test;
    for (const Str& condition : conditions)
        test << (test.IsEmpty() ? "" : "\r\n\t\t\t && ") << SwitchClass("Config") << "::GetInstance().IsFeatureActive("
             << SwitchClass("DynamicFeatureConfig") << "::" << EnumeratorOf(condition) << ')';
    const Str fallback = GetGuardFallback(def);
    InsertAfter(OpenGuardedBody(def), "\n\t    if (! (" + test + ") ) " + fallback + ";");

    if (m_Class.GetName() != "Config")
        ModuleIncludes::AddInclude(*m_Module.GetIncludes(), "Config");
    if (const TransformedModule* table = GetModule("DynamicFeatureConfig"); table && table != &m_Class)
        ModuleIncludes::AddInclude(*m_Module.GetIncludes(), table->GetName());
}

/// The guard asks the switch at run time, and a method that refines nothing throws while its feature is off.
bool VarizazTransform::CanBeGuarded(const NodeFuncDef& def) const
{
    const NodeFuncDecl& decl = *def.GetDecl();
    Token& name = *decl.GetNameNode()->GetFirstToken();
    const Str method = Str(m_bCtor   ? "constructor "
                           : m_bDtor ? "destructor "
                                     : "method ") +
                       m_pFuncInfo->GetStrName() + " of layer " + m_Layer.GetLayerName();
    if (const TokenRange beforeName{decl.GetFirstToken(), &name}; Mentions(beforeName, "constexpr") ||
                                                                  Mentions(beforeName, "consteval") ||
                                                                  FindSpeltSpecifier(decl, "constexpr")) {
        ErrorLog::Fail(method + " is constexpr, but the condition of its layer is asked at run time", name);
        return false;
    }
    // The guards call these, or make the switch with them, so that a guard of their own would ask itself.
    if ((m_Class.GetName() == "Config" && (m_bCtor || IsOneOf(&name, kSwitchMethods))) ||
        (m_Class.GetName() == "DynamicFeatureConfig" && m_bCtor)) {
        ErrorLog::Fail(method + " switches the feature guards, so it cannot be guarded itself: define it in a layer "
                                "without a condition",
                       name);
        return false;
    }
    if (Token* word = m_bCtor || m_bDtor ? FunctionTryWord(def) : nullptr) {
        ErrorLog::Fail(method + " has a function-try-block, whose handlers also see " +
                           (m_bCtor ? "its initialisers" : "the destruction of its members") +
                           ", so they would catch what the layers below throw while its condition is off: write "
                           "the try-block inside its body",
                       *word);
        return false;
    }
    // A refined constructor that takes any arguments is refused whether guarded or not (AddCtorFuncCall).
    if (!m_bCtor && !GetGuardCallee().IsEmpty() && TakesCVarargs(decl)) {
        ErrorLog::Fail(method + " takes any arguments, which it cannot hand on to the method below while its "
                                "condition is off",
                       name);
        return false;
    }
    if (!m_bCtor && !m_bDtor && !GetGuardCallee().IsEmpty() && DeducesReturnType(decl))
        ErrorLog::OnWarning(method + " deduces its return type, and while its condition is off it returns what the "
                                     "method below returns, which the compiler takes only where the types agree: "
                                     "write the return type",
                            name);
    if (const FuncInfo* below = m_bCtor || m_bDtor || DeducesReturnType(decl) ? nullptr : GetGuardCalleeMethod();
        below && !ReturnsWhatIsBelow(method, decl, *below))
        return false;
    if (GetGuardCallee().IsEmpty() && IsCopyOrMove(decl, m_Class.GetName()))
        ReportStepAsideFromImplicitCopy(method, def);
    if (m_bCtor || m_bDtor)
        return true;
    const Layer* thrower = GetGuardCallee().IsEmpty() ? &m_Layer : GetThrowingLayerBelow();
    if (!thrower)
        return true;
    const bool isOwn = thrower == &m_Layer;
    const Str throws = isOwn ? Str("it refines nothing, so it would throw while its condition is off")
                             : "the method below it, of layer " + thrower->GetLayerName() +
                                   ", refines nothing, so that one would throw while its condition is off";
    const Str define = isOwn ? "define it in a layer below" : "define that one in a layer without a condition";
    if (NeverThrows(decl) || FindSpeltSpecifier(decl, "noexcept")) {
        ErrorLog::Fail(method + " never throws, but " + throws + ": " + define + ", or drop its noexcept", name);
        return false;
    }
    if (IsDeallocation(decl)) {
        ErrorLog::Fail(method + " frees memory, which never throws, but " + throws + ": " + define, name);
        return false;
    }
    if (!NoexceptCondition(decl).IsEmpty())
        ErrorLog::OnWarning(method + " may never throw, but " + throws + ", and the program would end", name);
    return true;
}

/// A copy or move that refines nothing stands in place of the one that the compiler would write without the layer:
/// while its condition is off a constructor without initialisers copies no field and an assignment throws.
void VarizazTransform::ReportStepAsideFromImplicitCopy(const Str& method, const NodeFuncDef& def) const
{
    Token& name = *def.GetDecl()->GetNameNode()->GetFirstToken();
    if (!m_bCtor) {
        if (IsAssignment(*def.GetDecl()))
            ErrorLog::OnWarning(method + " refines nothing, so it throws while its condition is off, where the class "
                                         "would assign itself without the layer: define it in a layer below",
                                name);
        return;
    }
    const std::vector<VUDModule*>& modules = m_Class.GetModules();
    const bool hasFields = std::any_of(modules.begin(), modules.end(), [](const VUDModule* module) {
        const std::vector<MemberVarInfo*>& fields = module->GetFields();
        return std::any_of(fields.begin(), fields.end(),
                           [](const MemberVarInfo* field) { return !field->GetType()->IsStatic(); });
    });
    if (!def.Init() && (hasFields || m_Class.HasBaseClass()))
        ErrorLog::OnWarning(method + " refines nothing and has no initialisers, so it copies nothing while its "
                                     "condition is off, where the class would copy itself without the layer: copy "
                                     "in its initialisers, or define it in a layer below",
                            name);
}

/// The layer of the lowest method of the chain, where that one throws while its condition is off: it has a condition,
/// refines nothing, and its class has no base that a `super` call could fall back on. Null where it does not throw.
const Layer* VarizazTransform::GetThrowingLayerBelow() const
{
    if (GetSuperFuncName().IsEmpty() || !m_pRefinedFunc)
        return nullptr;
    const FuncInfo* lowest = m_pRefinedFunc;
    while (const FuncInfo* below = FindDefinedBelow(*lowest))
        lowest = below;
    const Layer& layer = lowest->GetModule()->GetLayer();
    return layer.DynamicIfConfig() && !m_Class.HasBaseClass() ? &layer : nullptr;
}

/// While its feature is off the method returns what the method below returns, which has to be its own return type or
/// convert to it; one that returns nothing calls the method below and returns.
bool VarizazTransform::ReturnsWhatIsBelow(const Str& method, const NodeFuncDecl& decl, const FuncInfo& below) const
{
    const Str own = ReturnTypeOf(decl);
    const Str lower = ReturnTypeOf(*below.GetDecl());
    // A conversion names its type in place of a return type, and the one it refines is to the same type.
    const TypeInfo* ownType = decl.GetInfo()->GetTypeInfo();
    const TypeInfo* lowerType = below.GetTypeInfo();
    if (own.IsEmpty() || Unspaced(own) == Unspaced(ReturnTypeOf(*below.GetDecl(), &decl)) ||
        (ownType && lowerType && ownType->SameType(*lowerType)) || own == "void" || DeducesReturnType(*below.GetDecl()))
        return true;
    Token& name = *decl.GetNameNode()->GetFirstToken();
    const auto refuse = [&](const char* reason) {
        ErrorLog::Fail(method + " returns " + own + ", but the method below returns " + lower + ", " + reason, name);
        return false;
    };
    if (lower == "void")
        return refuse("so it has nothing to return while its condition is off: give both the same return type");
    if (own.EndsWith("&") && !lower.EndsWith("&"))
        return refuse("so while its condition is off it would return a reference to a temporary: return a value, as "
                      "the method below does");
    if (IsDerivedFrom(ownType, lowerType))
        return refuse("which while its condition is off it cannot return as the class derived from it: give both "
                      "the same return type");
    ErrorLog::OnWarning(method + " returns " + own + ", and while its condition is off it returns what the method " +
                            "below returns, " + lower +
                            ", which the compiler takes only where it converts: give both " + "the same return type",
                        name);
    return true;
}

/// Whether both types refer to, or point at, a class of the product, and the first one's class derives from the
/// other's, which no reference or pointer of its own can hold.
bool VarizazTransform::IsDerivedFrom(const TypeInfo* type, const TypeInfo* base) const
{
    if (!type || !base || !type->GetName() || !base->GetName() || type->PointerType() == PointerTypes::Plain ||
        type->PointerType() != base->PointerType())
        return false;
    TransformedModule* derived = GetModule(type->GetName()->c_str());
    const TransformedModule* lower = GetModule(base->GetName()->c_str());
    if (!derived || !lower || derived == lower)
        return false;
    if (derived != &m_Class)
        m_Class.NoteClassRead(*derived);
    const std::vector<TransformedModule*>& lineage = derived->GetLineage();
    return std::find(lineage.begin(), lineage.end(), lower) != lineage.end();
}

/// What the method does while its feature is off.
Str VarizazTransform::GetGuardFallback(NodeFuncDef& def) const
{
    const Str callee = GetGuardCallee();
    if (callee.IsEmpty()) {
        // The object must still be made and destroyed while the feature is off; a constructor that refines one of
        // another role finds it run already.
        if (m_bCtor || m_bDtor)
            return "{ return; }";
        // In braces, so that a statement after it on the same line does not read as guarded.
        return "{ throw (const char*)\"missing method implementation: " + EscapeForLiteral(m_pFuncInfo->GetStrName()) +
               "\"; }";
    }

    const Str prefix = GetSuperFuncName().IsEmpty() ? Str() : GetSuperCallPrefix();
    const Str call =
        CallOnSelf(callee) + TemplateArguments(*def.GetDecl()) + "(" +
        JoinLists(prefix, PassOnParameters(def, ",", true, [this](int i) { return TakesByReferenceBelow(i); })) + ")";
    const bool returnsNothing = m_bCtor || m_bDtor || ReturnTypeOf(*m_pFuncInfo->GetDecl()) == "void";
    return returnsNothing ? "{ " + call + "; return; } " : "{ return " + call + ";  } ";
}

Str VarizazTransform::GetGuardCallee() const
{
    const Str below = GetSuperFuncName();
    return below.IsEmpty() ? m_BaseCallee : below;
}

const FuncInfo* VarizazTransform::GetGuardCalleeMethod() const
{
    if (!GetSuperFuncName().IsEmpty())
        return m_pRefinedFunc;
    bool isInProduct = false;
    return m_BaseCallee.IsEmpty() ? nullptr : FindBaseMethod(isInProduct);
}

/// As the compiler looks it up: the overloads of the nearest base that has any hide those of the bases behind it.
const FuncInfo* VarizazTransform::FindBaseMethod(bool& isInProduct) const
{
    for (TransformedModule* base : m_Class.GetLineage()) {
        const MethodTable& methods = base->GetMethodTable();
        isInProduct = base != &m_Class && !methods.Find(m_pFuncInfo->GetName()).empty();
        if (isInProduct)
            return methods.FindTop(m_pFuncInfo->GetName(), *m_pFuncInfo);
    }
    return nullptr;
}

void VarizazTransform::InitDynConfigData()
{
    ::Array<Str> conditions;
    m_Layer.GetStack().GetEquation().GetDynVarizazLayers(conditions);
    Str features = "\n";
    Str mapping = "\n";
    std::unordered_map<Str, Str> conditionOf;
    for (const Str& condition : conditions) {
        const Str enumerator = EnumeratorOf(condition);
        if (const auto [first, isNew] = conditionOf.emplace(enumerator, condition); !isNew) {
            if (first->second != condition)
                ErrorLog::OnWarning("the conditions " + first->second + " and " + condition + " share the switch " +
                                    enumerator);
            continue;
        }
        features << enumerator << ",\n";
        mapping << "m_FeatureNames[" << enumerator << "]=\"" << EscapeForLiteral(condition) << "\";";
    }

    // Only the class body holds the places: a comment in front of the class may well speak of them.
    const NodeBlock& body = *m_ClassDef.Body();
    FillInMarker(body.GetTokens(), "ADD_FEATURES", features);
    FillInMarker(body.GetTokens(), "ADD_FEATURE_MAPPING", mapping);
    // The message names the file of class Config, which is the one to mend.
    const TransformedModule* config = GetModule("Config");
    const NodeClassDef* head = config ? config->GetFirstModule().GetMainClass() : nullptr;
    for (const char* method : {"GetInstance", "IsFeatureActive"})
        if (head && !config->GetMember(method))
            ErrorLog::Fail(Str("class Config of the product has no method ") + method + ", which the feature guards " +
                               "call: give it static Config& GetInstance() and bool IsFeatureActive(Id) const",
                           *head->GetToken());
}

/// Writes the text behind the comment `<marker />`, or `<marker/>`, of which the range must hold exactly one.
void VarizazTransform::FillInMarker(TokenRange range, const char* marker, const Str& text) const
{
    const Str spaced = Str("<") + marker + " />";
    const Str unspaced = Str("<") + marker + "/>";
    const auto findMarker = [&](std::string_view text, size_t from) {
        return std::min(text.find(spaced.View(), from), text.find(unspaced.View(), from));
    };
    Token* found = nullptr;
    for (Token& token : range) {
        if (!token.is_comment())
            continue;
        // One piece of a comment may hold the marker twice.
        for (size_t at = findMarker(token.view(), 0); at != std::string_view::npos;
             at = findMarker(token.view(), at + 1)) {
            if (found) {
                ErrorLog::Fail("class DynamicFeatureConfig of layer " + m_Layer.GetLayerName() + " holds the comment " +
                                   spaced + " a second time: keep the one where vesk is to write",
                               token);
                return;
            }
            found = &token;
        }
    }
    if (found)
        InsertAfter(EndOfComment(*found), text);
    else
        ErrorLog::Fail("class DynamicFeatureConfig of layer " + m_Layer.GetLayerName() + " holds no comment " + spaced +
                           " in its body, behind which vesk writes " +
                           (Str(marker) == "ADD_FEATURES" ? "an enumerator for each condition" : "their names") +
                           ": add it",
                       *m_ClassDef.GetToken());
}
