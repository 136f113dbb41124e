#include "composer/transform/BaseTransform.h"

#include "composer/ErrorLog.h"
#include "composer/Identifier.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/DecoratorTransform.h"
#include "composer/transform/FuncBodyParser.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/RefinementChain.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>
#include <iterator>

using namespace Tavik;

namespace {

bool HasLambda(TokenRange code)
{
    for (const Token& token : code)
        if (token.is(TOK_OPEN_SQUARE) && StartsLambda(token))
            return true;
    return false;
}

/// Whether the arguments of a call of the static method could begin with the product, given by hand.
bool TakesProductFirst(const TransformedModule& owner, std::string_view name, int count)
{
    for (const VUDModule* module : owner.GetModules())
        for (const ModuleMethod& method : module->GetMethods())
            if (method.info->GetName()->GetText() == name && count > 0 &&
                TakesArgumentCount(*method.decls.front(), count - 1))
                return true;
    return false;
}

/// Whether `name` calls a static method of `owner` that a unit refines, which takes the product as its first argument.
bool CallsStaticThatTakesProduct(TransformedModule* owner, const Token& name)
{
    return owner && IsKind(NextSignificant(&name), TOK_OPEN_ROUND) && owner->IsStaticCall(name) &&
           owner->GetDispatch().IsDispatched(name.view());
}

/// Where there is no product, the call needs one given by hand, as its first argument.
bool LacksProduct(const TransformedModule& owner, const Token& name)
{
    Token* open = NextSignificant(&name);
    return !TakesProductFirst(owner, name.view(), CountArguments({open, MatchingBracket(open)}));
}

/// Whether the brackets behind `token`, if any, hold nothing.
bool TakesNoArgumentsBehind(const Token& token)
{
    const Token* next = NextSignificant(&token);
    return !IsKind(next, TOK_OPEN_ROUND, TOK_OPEN_CURLY) || MatchingBracket(next) == NextSignificant(next);
}

/// The calls `Shape::Count(...)` of static members in code that has no product, which is only read, and the objects
/// that it makes without arguments, where the product of a class bound at run time would be the first.
class StaticCalls : public BodyParseEvents {
public:
    struct Call {
        Token* className;
        Token* name;
    };
    std::vector<Call> found;
    std::vector<const Token*> made;

    void OnTokSuperCall(Token* /*super*/, Token* /*separator*/, Token* /*name*/) override {}
    void OnTokThis(Token& /*thisToken*/) override {}
    void OnMemberAccess(Token* /*thisToken*/, Token& /*name*/) override {}
    void OnStaticMemberAccess(Token& className, Token& name, Token& /*next*/) override
    {
        found.push_back({&className, &name});
    }
    void OnClassInstantiation(Token& /*newToken*/, Token& className) override
    {
        if (!IsKind(NextSignificant(&className), TOK_STAR, TOK_COLON_COLON, TOK_OPEN_SQUARE) &&
            TakesNoArgumentsBehind(className))
            made.push_back(&className);
    }
    void OnLocalObject(Token& className, Token& variable) override
    {
        if (IsKind(NextSignificant(&variable), TOK_SEMI_COLON, TOK_COMMA) || TakesNoArgumentsBehind(variable))
            made.push_back(&className);
    }
    void OnTemporaryObject(Token& className) override { made.push_back(&className); }
    void OnObjectOutsideBody(Token& className) override { made.push_back(&className); }
};

/// A call in code that has no product, such as a free function or a default argument, of a static method that takes
/// one, where none is given by hand. `owner` is the class of that method.
struct CallWithoutProduct {
    const Token* className;
    const Token* name;
    const TransformedModule* owner;
};

std::vector<CallWithoutProduct> FindCallsWithoutProduct(TokenRange code, TransformedModule& reader,
                                                        std::vector<const Token*>* madeObjects = nullptr)
{
    StaticCalls calls;
    FuncBodyParser parser(code, calls);
    parser.m_bParseIds = true;
    parser.m_bParseNew = madeObjects != nullptr;
    parser.m_pTransformedModule = &reader;
    parser.Parse();
    for (const Token* className : calls.made)
        if (madeObjects && reader.GetStack().GetModule(className->text())->HasDynamicLayer())
            madeObjects->push_back(className);
    std::vector<CallWithoutProduct> found;
    for (const StaticCalls::Call& call : calls.found) {
        TransformedModule* owner =
            reader.GetStack().GetModule(call.className->text())->FindMemberOwner(call.name->text());
        if (CallsStaticThatTakesProduct(owner, *call.name) && LacksProduct(*owner, *call.name))
            found.push_back({call.className, call.name, owner});
    }
    return found;
}

/// The template parameter that a conversion template converts to, `T` in `template <class T> operator T*() const`;
/// null for any other function.
const Token* ConversionParam(const NodeFuncDecl& decl)
{
    const TokenRange type = decl.GetConversionType();
    if (!type || !decl.IsTemplate())
        return nullptr;
    for (const TemplateParam& param : decl.GetOwnTemplateParams())
        for (const Token& token : type)
            if (param.name && token.view() == param.name->view())
                return param.name;
    return nullptr;
}

} // namespace

BaseTransform::BaseTransform(VUDModule& module)
    : m_Module(module), m_Class(*module.GetTransformedClass()), m_ClassDef(*module.GetMainClass()),
      m_Layer(module.GetLayer())
{
}

void BaseTransform::Init()
{
    FuncBodyParser::AddMetaVar(LayerInterface::kMetaVar);
    // Without binding at run time neither leads to an edit.
    m_bParseNew = m_bParseIds = m_Layer.GetStack().HasDynamicLayers() && m_Module.IsCppModule();
    m_ClassName = GetTransformedClassName();
}

bool BaseTransform::Transform()
{
    // Before the part is named: a member defined after the class still names the class then, and is no free code.
    if (m_bParseIds)
        ReportStaticCallsOutsideTheClass();
    DeleteRefines();
    RenameClass();
    SpellMetaVars();
    TransformDefinitions();
    TransformDeclarations();
    if (m_bParseIds)
        ReportStaticCallsInDefaultArguments();
    return true;
}

/// Outside function bodies too, as in a return type or a parameter's; the bodies' own parse would find them as well.
void BaseTransform::SpellMetaVars()
{
    for (const TokenRange code : {m_ClassDef.Body()->GetTokens(), m_Module.GetTrailingText()})
        for (Token& token : code) {
            Token* name = token.is(TOK_LESS) ? NextSignificant(&token) : nullptr;
            Token* greater = name ? NextSignificant(name) : nullptr;
            if (HasText(name, LayerInterface::kMetaVar) && IsKind(greater, TOK_GREATER))
                FuncBodyParser::SpellMetaVar(token, *name, *greater, *this);
        }
}

Str BaseTransform::GetTransformedLayerName(const char* layerName)
{
    return MakeIdentifier(layerName);
}

void BaseTransform::MakeInline(NodeFuncDecl& decl)
{
    if (!decl.GetInfo()->IsPointcut())
        decl.SetIsInline();
}

TransformedModule* BaseTransform::GetModule(const char* className) const
{
    return m_Layer.GetStack().GetModule(className);
}

void BaseTransform::DeleteRefines()
{
    const NodeKeyword* keyword = m_ClassDef.Decl()->GetKeyword();
    if (keyword && keyword->GetRefinesKeyword())
        keyword->GetRefinesKeyword()->DeleteToken();
}

void BaseTransform::RenameClass()
{
    if (m_ClassName != m_Module.GetName())
        m_ClassDef.GetNameNode()->Rename(m_ClassName, true);
}

void BaseTransform::RemoveBaseClasses()
{
    for (NodeBaseClass* base : m_Module.GetBases())
        if (RemoveBase(*base))
            m_ClassDef.GetBaseClassDecl()->DeleteBase(*base);
}

void BaseTransform::OnBeginTransform(FuncInfo* func)
{
    m_pFuncInfo = func;
    m_bCtor = func && func->IsConstructor();
    m_bDtor = func && func->IsDestructor();
    m_pRefinedFunc = func ? FindDefinedBelow(*func) : nullptr;
    m_pRefiningFunc = func ? func->GetRefiningFunc() : nullptr;
    m_SuperName = m_pRefinedFunc ? m_pRefinedFunc->GetName()->c_str() : "";
}

void BaseTransform::TransformDefinitions()
{
    for (const ModuleMethod& method : m_Module.GetMethods()) {
        if (IsSuperseded(*method.info))
            continue;
        OnBeginTransform(method.info);
        for (NodeFuncDef* def : method.GetDefinitions()) {
            TransformFuncDefinition(*def);
            if (m_bCtor)
                TransformCtorInitializer(*def);
        }
        // C#'s `string Name() => super.Name();`, which keeps its form where no layer refines it
        for (NodeFuncDecl* decl : method.decls)
            if (decl->HasExpressionBody())
                Parse(FuncBodyParser(*decl, decl->GetSuffix().definedAs->next(), decl->GetLastToken(), *this), false);
    }
    if (m_bParseIds)
        ParseFieldValues();
}

void BaseTransform::TransformFuncDefinition(NodeFuncDef& def)
{
    if (m_pRefinedFunc && m_bCtor)
        AddCtorFuncCall(def);
    else if (m_pRefinedFunc && m_bDtor)
        AddDtorFuncCall(def);
    if (CanParseFuncBody(def))
        ParseBody(def);
}

void BaseTransform::ParseBody(NodeFuncDef& def)
{
    if (!m_bCtor || !TakesProductParams(*def.GetDecl())) {
        Parse(FuncBodyParser(def, *this), false);
        return;
    }
    // A refined constructor's initialisers move to one that has the parameters; its body stays behind without them.
    const TokenRange body{def.Body()->GetFirstToken(), def.GetLastToken()};
    if (const TokenRange initializers = def.Init() ? def.Init()->GetTokens() : TokenRange())
        Parse(FuncBodyParser(def, initializers.first, initializers.last, *this), !HasLambda(initializers));
    Parse(FuncBodyParser(def, body.first, body.last, *this), !RenameFunc(*m_pFuncInfo) && !HasLambda(body));
}

void BaseTransform::ParseFieldValues()
{
    OnBeginTransform(nullptr);
    for (const MemberVarInfo* field : m_Module.GetFields())
        if (!field->GetType()->IsStatic())
            Parse(FuncBodyParser(FindRestOfField(*field), *this), false);
}

void BaseTransform::Parse(FuncBodyParser&& parser, bool seesProductParams)
{
    m_bSeesProductParams = seesProductParams;
    parser.m_bParseNew = m_bParseNew;
    parser.m_bParseIds = m_bParseIds;
    parser.m_pTransformedModule = &m_Class;
    m_pBodyParser = &parser;
    parser.Parse();
    m_pBodyParser = nullptr;
}

void BaseTransform::TransformCtorInitializer(NodeFuncDef& def)
{
    if (!m_bParseIds || !def.Init())
        return;
    const char* product = TakesProductParams(*def.GetDecl()) ? "__spl" : "GetSPL()";
    for (const Initializer& entry : def.Init()->GetInitializers()) {
        const MemberInfo* field = m_Class.GetMember(CodeOf(entry.name));
        const TransformedModule* held = field ? m_Class.GetHeldClass(*field) : nullptr;
        if (held && entry.arguments)
            PrependToList(*entry.arguments.first, product, held->GetDynAccessFlag());
    }
}

void BaseTransform::TransformDeclarations()
{
    for (const ModuleMethod& method : m_Module.GetMethods()) {
        OnBeginTransform(method.info);
        TransformFuncDecl(method);
    }
}

void BaseTransform::TransformFuncDecl(const ModuleMethod& method)
{
    if (method.info->IsPointcut() && m_pRefinedFunc) {
        NodeFuncDecl& decl = *method.decls.front();
        Token* end = decl.GetNameNode()->GetLastToken();
        while (end && !end->is(TOK_SEMI_COLON))
            end = end->next();
        FuncBodyParser(decl, decl.GetNameNode()->GetLastToken(), end, *this).Parse();
    }
    VUD_Transform_TransformFuncDecl(method);
}

void BaseTransform::VUD_Transform_TransformFuncDecl(const ModuleMethod& method)
{
    FuncInfo& func = *method.info;
    if (IsSuperseded(func)) {
        const bool keepsDefault = KeepsDefaultAfterClass(func);
        for (const NodeFuncDecl* decl : method.decls)
            if (!keepsDefault || decl->IsInClassBody() || !decl->IsDefaulted())
                CommentOut(
                    {decl->GetFirstToken(), decl->IsHead() ? decl->GetDef()->GetLastToken() : decl->GetLastToken()});
        return;
    }

    ReportConversionTemplateBesideOneBelow(func);
    const Str newName = GetTransformedFuncName(func);
    for (NodeFuncDecl* decl : method.decls) {
        if (!newName.IsEmpty())
            decl->Rename(newName);
        TransformFuncDeclStmt(!decl->IsInClassBody(), *decl);
    }
    if (!func.IsAbstract())
        m_Module.GetTransformedFuncs().Add(*func.GetDecl());
    if (m_bCtor && !RenameFunc(func))
        m_Module.GetTransformationModule()->AddConstructor(method);
}

void BaseTransform::TransformFuncDeclStmt(bool /*isOutsideClass*/, NodeFuncDecl& decl)
{
    if (m_bCtor && !RenameFunc(*m_pFuncInfo) && TakesProductParams(decl))
        TransformCtorDeclStmt(decl);
}

/// A copy gets its product from the original, and has to keep its signature for the containers.
bool BaseTransform::TakesProductParams(const NodeFuncDecl& constructor) const
{
    return m_bParseIds && !IsCopyOrMove(constructor, m_Module.GetOrigClassName());
}

void BaseTransform::TransformCtorDeclStmt(NodeFuncDecl& decl)
{
    InsertFirstParams(decl, m_Class.GetProductParams(), m_Class.GetDynAccessFlag());
}

void BaseTransform::InsertFirstParams(NodeFuncDecl& decl, const Str& params, const bool* condition)
{
    Token& open = *decl.Params()->GetBrace()->GetFirstToken();
    if (Token* first = NextSignificant(&open); decl.Params()->GetCount() == 0 && IsKind(first, TOK_VOID))
        RemoveToken(*first);
    PrependToList(open, params, condition);
}

/// The nearest method of the name that a lower layer declares, which the method refines not as its parameter types or
/// `const` differ, as "Get(int) const"; empty where there is none.
Str BaseTransform::DescribeNearMissBelow() const
{
    const FuncInfo* below = nullptr;
    for (const FuncInfo* method : m_Class.GetMethodTable().Find(m_pFuncInfo->GetName())) {
        if (method->GetModule() == &m_Module)
            break;
        below = method;
    }
    if (!below)
        return DescribeConversionTemplateBelow();
    if (below->IsConstructor() || below->IsDestructor())
        return {};
    return DescribeBelow(*below);
}

/// As "Get(int) const", by the name looked for: a refinement in another branch may have given the method below its
/// layer's name.
Str BaseTransform::DescribeBelow(const FuncInfo& below) const
{
    return m_pFuncInfo->GetStrName() + "(" + (below.GetParams() ? below.GetParams()->TypesAsString() : Str()) + ")" +
           (below.IsConst() ? " const" : "");
}

/// The method of a lower layer that the current one would refine but for its `const`; or null.
const FuncInfo* BaseTransform::FindOtherConstBelow() const
{
    const ParamListInfo* params = m_pFuncInfo->GetParams();
    for (const FuncInfo* method : m_Class.GetMethodTable().Find(m_pFuncInfo->GetName())) {
        if (method->GetModule() == &m_Module)
            return nullptr;
        const ParamListInfo* other = method->GetParams();
        if (method->IsConst() != m_pFuncInfo->IsConst() && !method->IsConstructor() && !method->IsDestructor() &&
            (params && other ? params->SameParams(*other) : params == other))
            return method;
    }
    return nullptr;
}

/// A conversion template is named by its type, so `operator U` refines no `operator T`: the nearest such one below a
/// conversion template, and what to do; empty where there is none.
Str BaseTransform::DescribeConversionTemplateBelow() const
{
    if (!ConversionParam(*m_pFuncInfo->GetDecl()))
        return {};
    const std::vector<VUDModule*>& modules = m_Class.GetModules();
    for (auto module = std::make_reverse_iterator(std::find(modules.begin(), modules.end(), &m_Module));
         module != modules.rend(); ++module)
        for (const ModuleMethod& method : (*module)->GetMethods()) {
            const NodeFuncDecl& decl = *method.decls.front();
            if (const Token* param = ConversionParam(decl); param && decl.IsInClassBody())
                return "operator " + CodeOf(decl.GetConversionType()) + "()" + (decl.IsConst() ? " const" : "") +
                       ": a conversion template is named by its type, so name its template parameter " + param->view() +
                       " here too";
        }
    return {};
}

/// A conversion template that converts to the type of one below, but names its template parameter otherwise, refines
/// none and would stand beside it in the composed class, which no compiler takes. Where its body calls super, the
/// call's error says so already.
void BaseTransform::ReportConversionTemplateBesideOneBelow(const FuncInfo& func) const
{
    const NodeFuncDecl& decl = *func.GetDecl();
    const Token* param = ConversionParam(decl);
    const NodeFuncDef* def = func.GetDef();
    if (!param || func.GetRefinedFunc() || (def && Mentions({def->GetFirstToken(), def->GetLastToken()}, "super")))
        return;
    const auto typeAs = [&](const NodeFuncDecl& conversion, const Token* renamed) {
        Str type;
        for (const Token& token : conversion.GetConversionType())
            type << (renamed && token.view() == renamed->view() ? param->view() : token.view());
        return type;
    };
    const Str type = typeAs(decl, nullptr);
    const std::vector<VUDModule*>& modules = m_Class.GetModules();
    for (auto module = std::make_reverse_iterator(std::find(modules.begin(), modules.end(), &m_Module));
         module != modules.rend(); ++module)
        for (const ModuleMethod& method : (*module)->GetMethods()) {
            const NodeFuncDecl& below = *method.decls.front();
            const Token* belowParam = ConversionParam(below);
            if (belowParam && below.IsInClassBody() && below.IsConst() == decl.IsConst() &&
                belowParam->view() != param->view() && typeAs(below, belowParam) == type)
                ErrorLog::Fail("conversion template operator " + CodeOf(decl.GetConversionType()) +
                                   "() refines none, but stands beside operator " + CodeOf(below.GetConversionType()) +
                                   "() of layer " + (*module)->GetLayer().GetLayerName() +
                                   " in the composed class: a conversion template is named by its type, so name its "
                                   "template parameter " +
                                   belowParam->view() + " here too",
                               *decl.GetNameNode()->GetFirstToken());
        }
}

/// The call is left as written, which no compiler takes: the class names no base, and in Java its `Object` lacks the
/// method.
void BaseTransform::OnUnresolvedSuperCall(Token& super)
{
    Str message = "invalid call to super - base class not found";
    if (const Str below = m_pFuncInfo ? DescribeNearMissBelow() : Str(); !below.IsEmpty())
        message << ": the method below is " << below;
    else if (m_Module.IsMixin())
        message << DescribeMixinBelowNothing();
    if (m_Module.IsMixinSource()) {
        m_Class.SetInvalid();
    } else if (IsOnlyAMixin()) {
        // Where a class of the product takes it in, it is composed there; else a super call meant for a base that the
        // head lacks would go unseen.
        if (!m_Class.IsInvalid())
            ErrorLog::OnWarning(
                message + ", so class " + m_Class.GetName() +
                    " is only a mixin, which no class of the product takes in: vesk writes no files for "
                    "it",
                super);
        m_Class.SetInvalid();
    } else {
        ErrorLog::Fail(message, super);
    }
    if (!IsJavaLike(m_ClassDef.GetLanguage()))
        super.SetType(TOK_ID); // reported, so that the writer need not say again that nothing translated it
}

/// Each class that takes the mixin in reports the call, so the message names that class and where its head stands.
Str BaseTransform::DescribeMixinBelowNothing() const
{
    const std::vector<VUDModule*>& modules = m_Class.GetModules();
    const auto own =
        std::find_if(modules.begin(), modules.end(), [](const VUDModule* module) { return !module->IsMixin(); });
    const Str& mixin = m_Module.GetMixinName();
    Str text = ": nothing below the mixin " + mixin + " in class " + m_Class.GetName();
    if (own != modules.end())
        text << " (layer " << (*own)->GetLayer().GetLayerName() << ", line "
             << (*own)->GetMainClass()->GetToken()->first_line() << ")";
    if (m_pFuncInfo)
        text << " defines " << m_pFuncInfo->GetStrName();
    return text + ", and the first mixin named lies nearest to the class: name " + mixin +
           " in front of a mixin that defines the method";
}

/// A C++ class whose own lowest module calls `super` needs a class below it, which only a class that takes it in as a
/// mixin gives: it is passed over in a product where none does, as where one does.
bool BaseTransform::IsOnlyAMixin() const
{
    if (m_Class.IsInvalid()) // a refinement of a class that is passed over already
        return true;
    if (!m_Module.IsCppModule())
        return false;
    const std::vector<VUDModule*>& modules = m_Class.GetModules();
    const auto lowest =
        std::find_if(modules.begin(), modules.end(), [](const VUDModule* module) { return module->GetMainClass(); });
    return *lowest == &m_Module && !m_Module.IsRefinement() && !m_Module.IsMixin();
}

bool BaseTransform::OnMetaVar(Token& name)
{
    if (!HasText(&name, LayerInterface::kMetaVar))
        return false;
    const Str product = LayerInterface::LayerInterfaceName();
    name.text(product.c_str());
    if (m_bParseIds)
        ModuleIncludes::AddInclude(*m_Module.GetIncludes(), product);
    return true;
}

Str BaseTransform::GetProductExpression() const
{
    if (m_pFuncInfo && m_pFuncInfo->IsStatic())
        return {};
    return SeesProductParams() ? "__spl" : "GetSPL()";
}

void BaseTransform::OnMemberAccess(Token* /*thisToken*/, Token& name)
{
    TransformedModule* owner = m_Class.FindMemberOwner(name.text());
    if (PassProductToStatic(owner, name))
        InsertBefore(name, owner->GetName() + "::"); // past the role's own version
}

void BaseTransform::OnStaticMemberAccess(Token& className, Token& name, Token& /*next*/)
{
    PassProductToStatic(GetModule(className.text())->FindMemberOwner(name.text()), name);
}

bool BaseTransform::PassProductToStatic(TransformedModule* owner, Token& name)
{
    if (!CallsStaticThatTakesProduct(owner, name))
        return false;
    if (GetProductExpression().IsEmpty()) {
        if (m_pFuncInfo && LacksProduct(*owner, name))
            ReportStaticWithoutProduct(owner->GetName() + "::" + name.view(), owner->GetName(), name);
        return false;
    }
    PrependToList(*NextSignificant(&name), GetProductExpression());
    CaptureProduct(GetProductExpression(), nullptr);
    m_Class.StoreClassAccess(owner);
    return true;
}

void BaseTransform::ReportStaticWithoutProduct(const Str& written, const Str& owner, const Token& name,
                                               const char* caller)
{
    ErrorLog::Fail(written + " reaches a static method of " + owner +
                       ", which is bound at run time and takes the product as its first argument, which " + caller +
                       " has none of: give it a parameter for the product and call " + owner + "::" + name.view() +
                       "(product, ...)",
                   name);
}

/// A free function, or a variable's value, before or after the class has no product to pass.
void BaseTransform::ReportStaticCallsOutsideTheClass()
{
    std::vector<const Token*> madeObjects;
    for (const TokenRange code : m_Module.FindFreeDeclarations())
        for (const CallWithoutProduct& call : FindCallsWithoutProduct(code, m_Class, &madeObjects))
            ReportStaticWithoutProduct(Str(call.className->view()) + "::" + call.name->view(), call.owner->GetName(),
                                       *call.name, "a function outside the class");
    for (const Token* className : madeObjects)
        ErrorLog::Fail(Str(className->view()) +
                           " is bound at run time and made with the product, which a function outside the class has "
                           "none of: give it a parameter for the product and pass that on (" +
                           className->view() + "(product))",
                       *className);
}

/// Callers evaluate a default argument where they stand, which no product reaches. A call of a static method of the
/// class itself the interface of a class bound at run time reports.
void BaseTransform::ReportStaticCallsInDefaultArguments()
{
    for (const ModuleMethod& method : m_Module.GetMethods())
        for (const NodeFuncDecl* decl : method.decls)
            for (int index = 0; index < decl->Params()->GetCount(); ++index)
                for (const CallWithoutProduct& call :
                     FindCallsWithoutProduct(decl->Params()->GetParam(index).value, m_Class))
                    if (call.owner != &m_Class)
                        ErrorLog::Fail("method " + m_Class.GetName() + "::" + method.info->GetStrName() + " calls " +
                                           call.owner->GetName() + "::" + call.name->view() +
                                           " in its head, a static method of " + call.owner->GetName() +
                                           ", which is bound at run time and takes the product as its first argument, "
                                           "where callers have none to pass: give the parameter a default that needs "
                                           "no product",
                                       *call.name);
}

void BaseTransform::OnClassInstantiation(Token& newToken, Token& className)
{
    TransformedModule* created = GetModule(className.text());
    const Token* next = NextSignificant(&className);
    if (!created || IsKind(next, TOK_STAR, TOK_COLON_COLON, TOK_OPEN_SQUARE))
        return;
    if (!GetProductExpression().IsEmpty())
        OnModuleInstantiation(*created, newToken, className);
    else if (created->HasDynamicLayer() &&
             (!IsKind(next, TOK_OPEN_ROUND, TOK_OPEN_CURLY) || MatchingBracket(next) == NextSignificant(next)))
        ReportMadeWithoutProduct(className);
}

void BaseTransform::OnModuleInstantiation(TransformedModule& created, Token& newToken, Token& className)
{
    m_Class.StoreClassAccess(&created);
    if (created.HasDynamicLayer()) {
        DecoratorTransform::CreateFactoryMethodInvocation(newToken, className, GetProductExpression());
        CaptureProduct(GetProductExpression(), nullptr);
    } else {
        CreateSetSplPtrCall(created, newToken, className);
    }
}

/// `new B(x)` becomes `(new B(__spl, x))->SetSplPtr(__spl)`.
void BaseTransform::CreateSetSplPtrCall(TransformedModule& created, Token& newToken, Token& className)
{
    Token* typeEnd = MatchingAngle(NextSignificant(&className));
    if (!typeEnd)
        typeEnd = &className;
    const Token* next = NextSignificant(typeEnd);
    Token* end = IsKind(next, TOK_OPEN_ROUND, TOK_OPEN_CURLY) ? MatchingBracket(next) : typeEnd;
    if (!end)
        return;

    const Str product = GetProductExpression();
    const bool* condition = created.GetDynAccessFlag();
    InsertBefore(newToken, "(")->condition(condition);
    InsertAfter(*end, ")->SetSplPtr(" + product + ")")->condition(condition);
    PrependArgument(*typeEnd, product, condition);
    CaptureProduct(product, condition);
}

namespace {

/// The first token of the declarator behind the one that `token` stands in; null behind the last.
Token* NextDeclarator(Token* token)
{
    while (token && !IsKind(token, TOK_COMMA, TOK_SEMI_COLON))
        token = NextSignificant(EndOfGroup(token));
    return IsKind(token, TOK_COMMA) ? NextSignificant(token) : nullptr;
}

} // namespace

/// Each object of `Shape a, b(2), *p;` is made with the product; a pointer or a reference is none.
void BaseTransform::OnLocalObject(Token& className, Token& variable)
{
    for (Token* name = &variable; name; name = NextDeclarator(name)) {
        // Where a class knows of products, the first argument may well be one already.
        const Token* next = NextSignificant(name);
        const bool lacksProduct = IsKind(next, TOK_SEMI_COLON, TOK_COMMA) ||
                                  (IsKind(next, TOK_OPEN_ROUND, TOK_OPEN_CURLY) && !m_Class.NamesProduct());
        if (IsName(name) && lacksProduct)
            PassProduct(className, *name);
    }
}

void BaseTransform::OnTemporaryObject(Token& className)
{
    PassProduct(className, className);
}

void BaseTransform::OnObjectOutsideBody(Token& className)
{
    if (GetModule(className.text())->HasDynamicLayer() && !IsJavaLike(m_ClassDef.GetLanguage()))
        ReportMadeWithoutProduct(className);
}

void BaseTransform::ReportMadeWithoutProduct(const Token& className) const
{
    const Str name(className.view());
    Str message = name + " is bound at run time and made with the product, which ";
    if (m_pFuncInfo && m_pFuncInfo->IsStatic())
        message << "this static method has none of: make the object in a method that is not static, or give this one "
                   "a parameter for the product and pass that on ("
                << name << "(product))";
    else
        message << "vesk does not pass in " << (m_pFuncInfo ? "a constructor's initialisers" : "the value of a field")
                << ": make the object in the body of a constructor or method";
    ErrorLog::Fail(message, className);
}

void BaseTransform::OnMadeObject(Token& className, Token& close)
{
    PassProduct(className, close);
}

/// Makes the product the first argument of the constructor that the arguments behind `place` call.
void BaseTransform::PassProduct(const Token& className, Token& place)
{
    TransformedModule* created = GetModule(className.text());
    if (GetProductExpression().IsEmpty()) {
        if (created->HasDynamicLayer())
            ReportMadeWithoutProduct(className);
        return;
    }
    m_Class.StoreClassAccess(created);
    PrependArgument(place, GetProductExpression(), created->GetDynAccessFlag());
    CaptureProduct(GetProductExpression(), created->GetDynAccessFlag());
}

/// `GetSPL()` needs `this`, and `__spl` the parameter of that name. A default capture takes either, and a capture
/// given once serves every call in the lambda: it is written where any of them is.
void BaseTransform::CaptureProduct(const Str& product, const bool* condition)
{
    if (!m_pBodyParser)
        return;
    const bool isParameter = product.StartsWith("__spl");
    for (const FuncBodyParser::OpenLambda& lambda : m_pBodyParser->GetOpenLambdas()) {
        const TokenRange captures{lambda.captures, MatchingBracket(lambda.captures)};
        Token* first = NextSignificant(captures.first);
        const bool hasDefault = IsKind(first, TOK_ASSIGN) ||
                                (IsKind(first, TOK_AND) && IsKind(NextSignificant(first), TOK_COMMA, TOK_CLOSE_SQUARE));
        if (!captures.last || hasDefault || (!isParameter && Mentions(captures, "this")))
            continue;
        const auto [given, isNew] = m_ProductCaptures.emplace(captures.first, nullptr);
        if (!isNew) {
            if (given->second->condition() != condition)
                given->second->condition(nullptr);
            continue;
        }
        const Str capture = isParameter ? "&__spl" : "this";
        given->second = InsertBefore(*captures.last, (first == captures.last ? capture : ", " + capture).c_str());
        given->second->condition(condition);
    }
}
