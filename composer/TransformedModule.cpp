#include "composer/TransformedModule.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/VUDModule.h"
#include "composer/VudParseProject.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/CombinedTransform.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/MethodSignature.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/ProductWiring.h"
#include "parser/grammar/TypeDescriber.h"
#include "parser/project/SimpleTU.h"
#include "parser/tree/NodeBaseClass.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDecl.h"
#include "parser/tree/NodeFuncDef.h"
#include "parser/tree/NodeFuncParams.h"
#include "parser/tree/NodeInitDecl.h"
#include "parser/tree/NodeVarDecl.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

OutFileList TransformedModule::m_AllFiles;

TransformedModule::TransformedModule(LayerStack& stack, VUDModule& firstModule)
    : m_pLayerStack(&stack), m_pFirstModule(&firstModule), m_Name(firstModule.GetName()),
      m_DestDir(firstModule.GetLayer().GetOutDir() + "/"), m_DestBasePath(m_DestDir + m_Name)
{
    m_Interface.SetName(m_Name);
    LoadDependencies();
}

TransformedModule::~TransformedModule() = default;

TransformedModule* TransformedModule::Add(VUDModule& module)
{
    module.SetTransformedClass(*this);
    module.SetRefinedModule(m_Modules.empty() ? nullptr : m_Modules.back());
    m_Modules.push_back(&module);
    return this;
}

bool TransformedModule::InsertAbove(VUDModule& above, VUDModule& module)
{
    const auto position = std::find(m_Modules.begin(), m_Modules.end(), &above);
    if (position == m_Modules.end())
        return false;
    m_Modules.insert(position, &module);
    module.SetTransformedClass(*this);
    module.SetRefinedModule(above.GetRefinedModule());
    above.SetRefinedModule(&module);
    return true;
}

void TransformedModule::InitTransformation()
{
    if (HasMixedBinding())
        InitDelegationTransformation();
    else
        InitSingleUnit();
}

bool TransformedModule::HasMixedBinding() const
{
    const Str first = m_pFirstModule->GetBindingUnitName();
    return std::any_of(m_Modules.begin(), m_Modules.end(),
                       [&](const VUDModule* module) { return module->GetBindingUnitName() != first; });
}

void TransformedModule::InitSingleUnit()
{
    m_Units.clear();
    m_bHasDynamicLayer = false;
    ModuleTransform* unit = AddTransformationModule(m_pFirstModule->GetBindingUnitName());
    for (VUDModule* module : m_Modules)
        unit->AddModule(module);
}

void TransformedModule::InitDelegationTransformation()
{
    m_bHasDynamicLayer = true; // all other layers lie in one unit
    for (VUDModule* module : m_Modules) {
        const Str unitName = module->GetBindingUnitName();
        ModuleTransform* unit = GetTransformationUnit(unitName);
        (unit ? unit : AddTransformationModule(unitName))->AddModule(module);
    }
}

ModuleTransform* TransformedModule::AddTransformationModule(const Str& bindingUnitName)
{
    ModuleTransform* unit = m_Units.emplace_back(std::make_unique<VarizazModuleTransform>(*this)).get();
    unit->SetBindingUnitName(bindingUnitName);
    return unit;
}

ModuleTransform* TransformedModule::GetTransformationUnit(const char* bindingUnitName) const
{
    for (const auto& unit : m_Units)
        if (unit->GetBindingUnitName() == bindingUnitName)
            return unit.get();
    return nullptr;
}

bool TransformedModule::IsPureVarizaz() const
{
    return m_Units.size() == 1 && m_Units.front()->IsVarizazTransformation();
}

bool TransformedModule::IsNonSplClass() const
{
    return m_pFirstModule->IsMetaLayerModule();
}

bool TransformedModule::Parse()
{
    if (m_bParsed || !(VudParseProject::GetInstance()->IsRebuildAll() || ChangedSinceLastTransform()))
        return true;
    const std::vector<VUDModule*> ownModules = m_Modules; // parsing inserts mixin copies
    for (VUDModule* module : ownModules)
        if (!module->Parse())
            return false;
    OnParsed();
    m_bParsed = true;
    return true;
}

void TransformedModule::OnParsed()
{
    KeyOwnTypeNames();
    for (VUDModule* module : m_Modules) {
        module->JoinDefinitionsToDeclarations();
        m_bHoldsClass = m_bHoldsClass || module->GetMainClass();
        module->GetMembers(m_Members);
        m_MethodTable.Add(*module);
    }
    for (const VUDModule* module : m_Modules)
        module->ReadConstSpeltByMacros(); // before the links, which compare const
    for (VUDModule* module : m_Modules)
        module->LinkRefinements();
    for (VUDModule* module : m_Modules)
        module->OnParsed(); // whether a member's defaults stand depends on its whole chain
    WarnOfAccessTakenFromBelow();
    FindBaseClasses();
    FindDefaultConstructor();
    InitModuleInstantiations();
    if (m_bHasDynamicLayer && !m_bHoldsClass)
        InitSingleUnit();
}

namespace {
/// The names of the parameters of `template <class T> using Vec = std::vector<T>;` from the alias's name; none where
/// the alias is no template, or one that takes a pack or an unnamed parameter.
std::optional<std::vector<std::string_view>> ReadAliasTemplateParams(const Tavik::Token& name)
{
    const Tavik::Token* word = PrevSignificant(&name);
    if (!HasText(word, "using"))
        return std::nullopt;
    const Tavik::Token* close = PrevSignificant(word);
    const Tavik::Token* keyword = close;
    while (keyword && !keyword->is(Tavik::TOK_TEMPLATE) &&
           !IsKind(keyword, Tavik::TOK_SEMI_COLON, Tavik::TOK_OPEN_CURLY, Tavik::TOK_CLOSE_CURLY))
        keyword = PrevSignificant(keyword);
    if (!IsKind(keyword, Tavik::TOK_TEMPLATE) || MatchingAngle(NextSignificant(keyword)) != close)
        return std::nullopt;
    std::vector<std::string_view> names;
    for (const TemplateParam& param : ReadTemplateParams(*keyword)) {
        if (!param.name || param.isPack)
            return std::nullopt;
        names.push_back(param.name->view());
    }
    return names;
}
} // namespace

/// The layers may spell a parameter type by the class's own names for it, which the parse of one module cannot know:
/// the key of each parameter type reads them as the compiler does, before methods are matched across layers.
void TransformedModule::KeyOwnTypeNames() const
{
    const NodeClassDef* head = m_pFirstModule->GetMainClass();
    if (!head || !m_pFirstModule->IsCppModule())
        return;
    Str ownArguments;
    if (const NodeTemplateDef* header = head->Decl()->GetTemplDef()) {
        for (const TemplateParam& param : ReadTemplateParams(*header->GetFirstToken())) {
            if (!param.name || param.isPack)
                return;
            ownArguments << (ownArguments.IsEmpty() ? "< " : " , ") << param.name->view();
        }
        ownArguments << (ownArguments.IsEmpty() ? "" : " >");
    }

    const auto isProductClass = [this](std::string_view name) {
        return m_pLayerStack->GetModule(Str(name).c_str()) != nullptr;
    };
    OwnNames own{GetOrigClassName().View(), ownArguments.View(), {}, {}, isProductClass, {}, {}};
    std::vector<std::unique_ptr<NodeType>> aliasTypes;
    std::unordered_set<std::string_view> repeated; // under conditionals, which only the compiler tells apart
    TypeDescriber describer;
    for (const VUDModule* module : m_Modules)
        for (const Tavik::Token* name : module->GetParsedMemberTypes()) {
            own.memberTypes.insert(name->view());
            const std::optional<std::vector<std::string_view>> params = ReadAliasTemplateParams(*name);
            const TokenRange type = AliasedType(*name, params.has_value());
            if (!type || !own.aliases.emplace(name->view(), nullptr).second) {
                repeated.insert(name->view());
                continue;
            }
            aliasTypes.push_back(std::make_unique<NodeType>(*type.first, Modifiers()));
            describer.Describe(*aliasTypes.back(), {type, {}, {}}, NodeLanguage::Cpp);
            own.aliases[name->view()] = aliasTypes.back()->GetInfo();
            if (params)
                own.aliasParams[name->view()] = *params;
        }
    for (const std::string_view name : repeated)
        own.aliases.erase(name);
    // An alias may name one declared before it: `using Key = Id;` is the type of `Id`.
    for (const std::unique_ptr<NodeType>& type : aliasTypes)
        type->GetInfo()->KeyOwnNames(own);

    const NodeTemplateDef* header = head->Decl()->GetTemplDef();
    const std::vector<TemplateParam> classParams =
        header ? ReadTemplateParams(*header->GetFirstToken()) : std::vector<TemplateParam>();
    for (const VUDModule* module : m_Modules)
        for (const ModuleMethod& method : module->GetMethods())
            for (NodeFuncDecl* decl : method.decls) {
                own.classParams.clear();
                if (!classParams.empty() && !decl->IsInClassBody() &&
                    IsKind(decl->GetFirstToken(), Tavik::TOK_TEMPLATE)) {
                    const std::vector<TemplateParam> written = ReadTemplateParams(*decl->GetFirstToken());
                    for (size_t i = 0; i < written.size() && i < classParams.size(); ++i)
                        if (written[i].name && classParams[i].name &&
                            written[i].name->view() != classParams[i].name->view())
                            own.classParams.emplace(written[i].name->view(), classParams[i].name->view());
                }
                decl->Params()->GetInfo()->KeyOwnNames(own);
            }
}

const TransformedModule::FrontMethods& TransformedModule::GetFrontMethods() const
{
    if (m_FrontMethods)
        return *m_FrontMethods;
    FrontMethods& found = m_FrontMethods.emplace(FrontMethods{false, false});
    for (const auto& entry : m_MethodTable.GetAll())
        for (const FuncInfo* func : entry.second)
            if (const NodeFuncDecl* decl = func->GetDecl()) {
                found.hasDeduced = found.hasDeduced || HasDeducedReturnType(*decl);
                found.hasConstexpr = found.hasConstexpr || decl->FindSpecifier("constexpr");
            }
    return found;
}

void TransformedModule::FindDefaultConstructor()
{
    for (const FuncInfo* func : m_MethodTable.Find(Name::FindName(GetOrigClassName().View()))) {
        if (!func->IsConstructor() || IsCopyOrMove(*func->GetDecl(), GetOrigClassName()))
            continue;
        m_bHasDefaultConstructor = TakesNoArguments(*func->GetDecl());
        if (m_bHasDefaultConstructor)
            return;
    }
}

void TransformedModule::FindBaseClasses()
{
    for (const VUDModule* module : m_Modules) {
        if (m_BaseClassText.IsEmpty())
            module->GetBaseClass(m_BaseClassText);
        for (const NodeBaseClass* entry : module->GetBases()) {
            TransformedModule* base = m_pLayerStack->GetModule(entry->GetID()->AsString());
            if (base && IsKind(entry->GetID()->GetFirstToken(), Tavik::TOK_COLON_COLON))
                ReportGlobalBaseInNamespace(*entry);
            if (base && base != this && std::count(m_BaseClasses.begin(), m_BaseClasses.end(), base) == 0)
                m_BaseClasses.push_back(base);
        }
    }
}

/// The head and the calls through `super` name the base as written, and `-namespace` puts the product's classes into
/// its namespace: `::Shape` would name a global class that the product lacks.
void TransformedModule::ReportGlobalBaseInNamespace(const NodeBaseClass& entry) const
{
    const Str nameSpace = Config::GetInstance()->GetNameSpace();
    if (!nameSpace.IsEmpty())
        ErrorLog::Fail("base " + CodeOf({entry.GetID()->GetFirstToken(), entry.GetLastToken()}) +
                           " names a global class, but -namespace puts the product's class " +
                           entry.GetID()->AsString() + " into namespace " + nameSpace + ": write " +
                           entry.GetID()->AsString() + " without ::",
                       *entry.GetID()->GetFirstToken());
}

bool TransformedModule::HasBaseClass() const
{
    return std::any_of(m_Modules.begin(), m_Modules.end(), [](const VUDModule* module) {
        const std::vector<NodeBaseClass*> bases = module->GetBases();
        return std::any_of(bases.begin(), bases.end(),
                           [](const NodeBaseClass* base) { return base->GetAccessType() != AccessTypes::Mixin; });
    });
}

Str TransformedModule::GetBaseClassFor(const Tavik::Token& name) const
{
    // An operator is no member name that the parse knows.
    if (!name.is(Tavik::TOK_ID))
        return m_BaseClassText;
    std::vector<const NodeBaseClass*> bases;
    for (const VUDModule* module : m_Modules)
        for (const NodeBaseClass* base : module->GetBases())
            if (base->GetAccessType() != AccessTypes::Mixin &&
                std::none_of(bases.begin(), bases.end(),
                             [base](const NodeBaseClass* other) { return other->AsString() == base->AsString(); }))
                bases.push_back(base);
    if (bases.size() < 2)
        return m_BaseClassText;
    std::vector<const NodeBaseClass*> having;
    const NodeBaseClass* outside = nullptr;
    for (const NodeBaseClass* base : bases) {
        TransformedModule* composed = m_pLayerStack->GetModule(base->GetID()->AsString());
        if (!composed || composed == this)
            outside = outside ? outside : base;
        else if (composed->FindMemberOwner(name.text()))
            having.push_back(base);
    }
    if (having.size() == 1)
        return having.front()->AsString();
    return having.empty() && outside ? outside->AsString() : m_BaseClassText;
}

void TransformedModule::InitModuleInstantiations()
{
    for (TransformedModule* base : m_BaseClasses)
        StoreClassAccess(base);
    for (const auto& [name, member] : m_Members)
        if (TransformedModule* held = GetHeldClass(*member))
            StoreClassAccess(held);
    // Read before the transformation, which writes GetSPL() where it passes the product to any class.
    m_bAsksForProduct = m_pLayerStack->HasDynamicLayers() &&
                        std::any_of(m_Modules.begin(), m_Modules.end(), [](const VUDModule* module) {
                            return Mentions({module->GetFirstToken(), nullptr}, "GetSPL");
                        });
}

TransformedModule* TransformedModule::GetHeldClass(const MemberInfo& field) const
{
    const TypeInfo* type = field.IsField() ? field.GetTypeInfo() : nullptr;
    if (!type || type->IsStatic() || type->PointerType() != PointerTypes::Plain)
        return nullptr;
    return m_pLayerStack->GetModule(type->GetName()->c_str());
}

const Str& TransformedModule::GetOrigClassName() const
{
    for (const VUDModule* module : m_Modules)
        if (module->GetMainClass() && !module->IsMixin())
            return module->GetOrigClassName();
    return m_Name;
}

const std::vector<TransformedModule*>& TransformedModule::GetLineage()
{
    if (!m_Lineage.empty())
        return m_Lineage;
    m_Lineage.push_back(this);
    for (size_t i = 0; i < m_Lineage.size(); ++i)
        for (TransformedModule* base : m_Lineage[i]->m_BaseClasses)
            if (std::count(m_Lineage.begin(), m_Lineage.end(), base) == 0)
                m_Lineage.push_back(base);
    return m_Lineage;
}

bool TransformedModule::DerivesFromBoundClass() const
{
    std::vector<const TransformedModule*> lineage{this};
    for (size_t i = 0; i < lineage.size(); ++i)
        for (const TransformedModule* base : lineage[i]->m_BaseClasses) {
            if (base != this && base->HasDynamicLayer())
                return true;
            if (std::count(lineage.begin(), lineage.end(), base) == 0)
                lineage.push_back(base);
        }
    return false;
}

TransformedModule* TransformedModule::FindMemberOwner(const char* name)
{
    for (TransformedModule* candidate : GetLineage())
        if (candidate->GetMember(name))
            return candidate;
    return nullptr;
}

namespace {

/// A refined method keeps the `static` of the layers below, whether or not the refinement repeats it.
bool IsStaticMethod(const FuncInfo& func)
{
    for (const FuncInfo* lower = &func; lower; lower = lower->GetRefinedFunc())
        if (lower->IsStatic())
            return true;
    return false;
}

} // namespace

bool TransformedModule::IsStaticMember(const char* name) const
{
    const MemberInfo* member = GetMember(name);
    if (member && member->IsMethod())
        return IsStaticMethod(*static_cast<const FuncInfo*>(member));
    return member && member->GetTypeInfo() && member->GetTypeInfo()->IsStatic();
}

bool TransformedModule::IsStaticCall(const Tavik::Token& name) const
{
    Tavik::Token* open = NextSignificant(&name);
    if (!IsKind(open, Tavik::TOK_OPEN_ROUND))
        return IsStaticMember(name.text());
    const int count = CountArguments({open, MatchingBracket(open)});
    bool takenByStatic = false;
    bool takenByOther = false;
    for (const VUDModule* module : m_Modules)
        for (const ModuleMethod& method : module->GetMethods())
            if (method.info->GetName()->GetText() == name.view() && TakesArgumentCount(*method.decls.front(), count))
                (IsStaticMethod(*method.info) ? takenByStatic : takenByOther) = true;
    return takenByStatic != takenByOther ? takenByStatic : IsStaticMember(name.text());
}

const FuncInfo* TransformedModule::FindInheritedMethod(const Name* name, const FuncInfo& func)
{
    for (const TransformedModule* base : GetLineage())
        if (const FuncInfo* inherited = base == this ? nullptr : base->m_MethodTable.FindTop(name, func))
            return inherited;
    return nullptr;
}

NodeFuncDecl* TransformedModule::GetRefinedMethod(const VUDModule& module, const FuncInfo& func) const
{
    const FuncInfo* refined = module.HasMethodObject(func) ? m_MethodTable.FindRefined(func) : nullptr;
    return refined ? refined->GetDecl() : nullptr;
}

NodeFuncDecl* TransformedModule::GetRefiningMethod(const VUDModule& module, const FuncInfo& func) const
{
    const FuncInfo* refining = module.HasMethodObject(func) ? m_MethodTable.FindRefining(func) : nullptr;
    return refining ? refining->GetDecl() : nullptr;
}

bool TransformedModule::Transform()
{
    if (!CanTransform())
        return false;
    TransformModules();
    m_bTransformed = true;
    return true;
}

namespace {

/// A module that holds the class itself: no refinement, and no copy of a mixin.
bool DefinesTheClass(const VUDModule& module)
{
    return module.GetMainClass() && !module.IsRefinement() && !module.IsMixin();
}

int Openness(AccessTypes access)
{
    return access == AccessTypes::Private ? 0 : access == AccessTypes::Protected ? 1 : 2;
}

} // namespace

/// The members that a refinement of a `class` declares before its first access label take the access that the
/// module below ends with, which the parser, reading the refinement alone, cannot know: a public method that such a
/// member refines would become private or protected. One that a label makes so takes the lower one from its callers.
void TransformedModule::WarnOfAccessTakenFromBelow() const
{
    for (const VUDModule* module : m_Modules) {
        if (!module->IsRefinement() || !module->IsCppModule())
            continue;
        for (const ModuleMethod& method : module->GetMethods()) {
            const FuncInfo* refined = method.info->GetRefinedFunc();
            const AccessTypes access = refined ? module->GetAccessAsComposed(*method.info) : AccessTypes::None;
            if (!refined || !method.decls.front()->IsInClassBody() ||
                Openness(refined->GetAccessType()) <= Openness(access))
                continue;
            const Tavik::Token& name = *method.decls.front()->GetNameNode()->GetFirstToken();
            const Str below = ConvertAccessTypeToString(refined->GetAccessType());
            const Str composed = ConvertAccessTypeToString(access);
            if (module->TakesAccessOfModuleBelow(*method.info))
                ErrorLog::OnWarning("method " + method.info->GetStrName() +
                                        " stands before the refinement's first access label, so it takes the access " +
                                        composed + " that the layer below ends with, where it is " + below +
                                        ": begin the refinement with an access label",
                                    name);
            else
                ErrorLog::OnWarning("method " + method.info->GetStrName() + " is " + composed +
                                        " here, where that of layer " +
                                        refined->GetModule()->GetLayer().GetLayerName() + ", which it refines, is " +
                                        below + ": the callers that reached that one reach this one no longer",
                                    name);
        }
    }
}

/// The modules of one class are composed into one file of one language: C++ with its aspects, Java, or C#.
bool TransformedModule::HasOneLanguage() const
{
    const auto languageOf = [](const VUDModule* module) {
        switch (module->GetModule().GetFileType()) {
        case FileTypes::Cpp:
        case FileTypes::Aspect: return "C++";
        case FileTypes::Jak:
        case FileTypes::Java: return "Java";
        case FileTypes::CSharp: return "C#";
        case FileTypes::Unknown: break;
        }
        return "";
    };
    const VUDModule* first = m_Modules.empty() ? nullptr : m_Modules.front();
    for (const VUDModule* module : m_Modules)
        if (std::string_view(languageOf(module)) != languageOf(first)) {
            ErrorLog::Fail("class " + m_Name + " is written in " + languageOf(first) + " in layer " +
                               first->GetLayer().GetFeatureName() + " and in " + languageOf(module) +
                               " here: the modules of a class share one language",
                           module->GetFilePath());
            return false;
        }
    return true;
}

/// A class that a higher layer defines once more is composed as if it were refined there, but the layer may well not
/// know of the one below. False for a definition that cannot be composed so.
bool TransformedModule::CheckRepeatedDefinitions() const
{
    const VUDModule* definition = nullptr;
    for (const VUDModule* module : m_Modules) {
        if (!DefinesTheClass(*module))
            continue;
        if (!definition) {
            definition = module;
            continue;
        }
        // A module whose first class is not its own, such as a helper struct in front of a refinement, is refused
        // by its own checks.
        if (!module->IsClassNamedAfterIt())
            continue;
        const Str layer = definition->GetLayer().GetFeatureName();
        // A word before the head, such as a mistyped `refines`, would be written in front of the composed class.
        if (Tavik::Token* word = PrevSignificant(module->GetMainClass()->Decl()->GetFirstToken()); IsName(word)) {
            ErrorLog::Fail("'" + Str(word->view()) + "' stands before class " + m_Name + ", which layer " + layer +
                               " defines already: write refines class " + m_Name,
                           *word);
            return false;
        }
        ErrorLog::OnWarning("class " + m_Name + " is defined in layer " + layer +
                                " already, and this layer adds to it: write refines class " + m_Name,
                            module->GetFilePath());
    }
    return true;
}

bool TransformedModule::CanTransform() const
{
    if (!m_bParsed || !HasOneLanguage())
        return false;
    // Modules without a class below the first class do not define it.
    const auto holdsClass = [](const VUDModule* module) { return module->GetMainClass() != nullptr; };
    if (const auto first = std::find_if(m_Modules.begin(), m_Modules.end(), holdsClass);
        first != m_Modules.end() && (*first)->IsRefinement()) {
        if (!(*first)->HasNameOfItsClass())
            return false;
        // A definition in a higher layer tells that the equation lists the layers in the wrong order; a mixin's
        // copy lies below the class that takes it in, whatever the order.
        if (const auto definition =
                std::find_if(first, m_Modules.end(), [](const VUDModule* module) { return DefinesTheClass(*module); });
            !(*first)->IsMixin() && definition != m_Modules.end()) {
            ErrorLog::Fail("this refinement of " + m_Name + " stands below its definition in layer " +
                               (*definition)->GetLayer().GetFeatureName() + ": the equation must list that layer first",
                           (*first)->GetFilePath());
            return false;
        }
        // The spelling of a class that vesk does not read, such as a union, would be lost with the class.
        if (const auto code =
                std::find_if(m_Modules.begin(), first, [](const VUDModule* module) { return module->HoldsCode(); });
            code != first) {
            ErrorLog::Fail("layer " + (*first)->GetLayer().GetFeatureName() + " refines class " + m_Name +
                               ", but layer " + (*code)->GetLayer().GetFeatureName() +
                               " holds no class of that name that vesk reads (a union, say, a declaration alone, or "
                               "a class written with digraphs)",
                           (*first)->GetFilePath());
            return false;
        }
        if (ReportPlainHeaderBelow(**first))
            return false;
        (*first)->PrintWarning("first module in hierarchy is refinement", 0);
        return false;
    }
    return CheckRepeatedDefinitions() && (m_bHasDynamicLayer ? CanBeBoundAtRunTime() : HasOneDefaultPerParameter());
}

/// A header with a source file beside it is appended as it is, so the class that it holds cannot be refined.
bool TransformedModule::ReportPlainHeaderBelow(const VUDModule& refinement) const
{
    for (const Layer* layer = refinement.GetLayer().GetPrevLayer(); layer; layer = layer->GetPrevLayer()) {
        const auto [header, source] = layer->FindPlainHeader(m_Name);
        if (header.IsEmpty())
            continue;
        ErrorLog::Fail("layer " + refinement.GetLayer().GetFeatureName() + " refines class " + m_Name + ", but " +
                           header + " " + Layer::DescribePlainHeader(header, source),
                       refinement.GetFilePath());
        return true;
    }
    return false;
}

bool TransformedModule::CanBeBoundAtRunTime() const
{
    for (const VUDModule* module : m_Modules) {
        const NodeClassDef* classDef = module->GetMainClass();
        if (!module->IsCppModule() || (classDef && classDef->Decl()->GetTemplDef())) {
            ErrorLog::Fail("class " + m_Name + " cannot be bound at run time: it is not a plain C++ class",
                           module->GetFilePath());
            return false;
        }
        if (classDef && module->GetOrigClassName() != m_Name) {
            ErrorLog::Fail("class " + m_Name + " cannot be bound at run time: the first class of its module is " +
                               module->GetOrigClassName() + ", which needs a module of its own",
                           module->GetFilePath());
            return false;
        }
        if (const Tavik::Token* directive = classDef ? module->FindDirectiveInHead() : nullptr) {
            ErrorLog::Fail("class " + m_Name +
                               " cannot be bound at run time: its head holds a directive, which the "
                               "heads of its parts cannot keep",
                           *directive);
            return false;
        }
    }
    if (!HasOneDefaultPerParameter())
        return false;
    if (ReportDefaultGivenAbove())
        return false;
    if (const TokenRange base = FindBaseInitializer()) {
        ErrorLog::Fail("class " + m_Name + " cannot be bound at run time: a constructor initialises its base class " +
                           CodeOf(base) +
                           ", and each part of a class bound at run time makes the bases without arguments (give the "
                           "base a constructor without arguments, and set it up in the constructor's body)",
                       *base.first);
        return false;
    }
    if (const VUDModule* delegating = FindDelegationAcrossUnits()) {
        ErrorLog::Fail("class " + m_Name + " cannot be bound at run time: a constructor of layer " +
                           delegating->GetLayer().GetFeatureName() +
                           " delegates to another, which the constructors of other binding units do not follow",
                       delegating->GetFilePath());
        return false;
    }
    if (const NodeFuncDecl* destructor = FindDestructorThatMayThrow()) {
        ErrorLog::Fail("class " + m_Name + " cannot be bound at run time: its destructor may throw (" +
                           CodeOf(FindExceptionSpecification(*destructor)) +
                           "), and those of its parts override that of class Class of veskit.runtime, which may not",
                       *destructor->GetNameNode()->GetFirstToken());
        return false;
    }
    if (ReportFieldOfAnotherObject())
        return false;
    if (!CanBeMadeByItsProduct()) {
        ErrorLog::Fail("class " + m_Name +
                           " cannot be bound at run time: its product makes it without arguments, which none of "
                           "its constructors takes",
                       m_pFirstModule->GetFilePath());
        return false;
    }
    WarnOfUnreachableConstructors();
    WarnOfFriendFunctions();
    WarnOfBasesMadeAgain();
    return true;
}

bool TransformedModule::ReportDefaultGivenAbove() const
{
    const FuncInfo* constructor = nullptr;
    const Tavik::Token* value = FindDefaultGivenAbove(constructor);
    if (value)
        ErrorLog::Fail("class " + m_Name + " cannot be bound at run time: layer " +
                           constructor->GetModule()->GetLayer().GetFeatureName() +
                           " gives a parameter of a constructor a default that no layer below of another binding "
                           "unit gives, and the product makes each part without arguments, so the constructor of "
                           "the part below does not run: give the default in the lowest layer",
                       *value);
    return value;
}

bool TransformedModule::ReportFieldOfAnotherObject() const
{
    const NodeFuncDecl* reader = nullptr;
    const Tavik::Token* field = FindFieldOfAnotherObject(reader);
    if (field)
        ErrorLog::Fail("class " + m_Name + " cannot be bound at run time: its " +
                           CodeOf(ReadFuncName(reader->GetNameNode()->GetFirstToken())) + " reads the field " +
                           field->view() +
                           " of another object, which a part holds where the interface does not reach it" +
                           (IsAssignment(*reader) ? ", and such objects are not copied or moved: leave the operator out"
                                                  : ": read it through a method of the class"),
                       *field);
    return field;
}

const NodeFuncDecl* TransformedModule::FindDestructorThatMayThrow() const
{
    for (const VUDModule* module : m_Modules)
        for (const ModuleMethod& method : module->GetMethods())
            for (const NodeFuncDecl* decl : method.decls)
                if (method.info->IsDestructor() && FindExceptionSpecification(*decl) && !NeverThrows(*decl))
                    return decl;
    return nullptr;
}

const Tavik::Token* TransformedModule::FindFieldOfAnotherObject(const NodeFuncDecl*& reader) const
{
    for (const VUDModule* module : m_Modules)
        for (const ModuleMethod& method : module->GetMethods()) {
            const NodeFuncDecl& decl = *method.decls.front();
            if (!method.info->GetDef() || method.info->IsConstructor())
                continue;
            std::vector<std::string_view> objects;
            const ParamListInfo& types = *decl.Params()->GetInfo();
            for (int index = 0; index < decl.Params()->GetCount() && index < types.GetChildCount(); ++index) {
                const Tavik::Token* other = decl.Params()->GetParam(index).name;
                const TypeInfo* type = types.GetParam(index).GetType();
                if (other && type && type->GetName()->GetText() == m_Name)
                    objects.push_back(other->view());
            }
            if (const Tavik::Token* field = FindFieldRead(*method.info->GetDef(), objects)) {
                reader = &decl;
                return field;
            }
        }
    return nullptr;
}

/// `m_N` in `other.m_N` or `other->m_N`, where `other` is one of `objects` or a name that the body declares of the
/// class (`const X* p = &o;`, a lambda's or a range-for's `const X& each`), and in `(&other)->m_N` or
/// `static_cast<const X&>(other).m_N`: the object in parentheses that hold such a name.
const Tavik::Token* TransformedModule::FindFieldRead(const NodeFuncDef& definition,
                                                     std::vector<std::string_view> objects) const
{
    const auto isObject = [&](const Tavik::Token& token) {
        return std::find(objects.begin(), objects.end(), token.view()) != objects.end();
    };
    const auto holdsObject = [&](TokenRange group) {
        for (const Tavik::Token& token : group)
            if (isObject(token))
                return true;
        return false;
    };
    for (const Tavik::Token& token : definition.Body()->GetTokens()) {
        if (token.view() != m_Name || IsKind(PrevSignificant(&token), Tavik::TOK_DOT, Tavik::TOK_ARROW))
            continue;
        const Tavik::Token* name = NextSignificant(&token);
        while (IsKind(name, Tavik::TOK_CONST, Tavik::TOK_VOLATILE, Tavik::TOK_STAR, Tavik::TOK_AND, Tavik::TOK_AND_AND))
            name = NextSignificant(name);
        if (name && name->is_identifier())
            objects.push_back(name->view());
    }
    for (Tavik::Token& token : definition.Body()->GetTokens()) {
        const Tavik::Token* object = &token;
        if (IsKind(&token, Tavik::TOK_OPEN_ROUND)) {
            const Tavik::Token* call = PrevSignificant(&token);
            Tavik::Token* end = call && call->is_identifier() ? nullptr : EndOfGroup(&token);
            object = end && holdsObject({&token, end}) ? end : nullptr;
        } else if (!isObject(token)) {
            object = nullptr;
        }
        const Tavik::Token* access = object ? NextSignificant(object) : nullptr;
        const Tavik::Token* member =
            IsKind(access, Tavik::TOK_DOT, Tavik::TOK_ARROW) ? NextSignificant(access) : nullptr;
        const MemberInfo* field = member && member->is_identifier() ? GetMember(member->text()) : nullptr;
        if (field && field->IsField())
            return member;
    }
    return nullptr;
}

/// The whole object and each of its parts hold the bases that are classes of the product, but for those bound at run
/// time themselves, whose parts the whole object shares.
void TransformedModule::WarnOfBasesMadeAgain() const
{
    const auto makesOrEnds = [](const ModuleMethod& method) {
        return (method.info->IsConstructor() || method.info->IsDestructor()) && !method.GetDefinitions().empty();
    };
    const auto definesOne = [&makesOrEnds](const VUDModule* module) {
        return std::any_of(module->GetMethods().begin(), module->GetMethods().end(), makesOrEnds);
    };
    for (const TransformedModule* base : m_BaseClasses)
        if (!base->HasDynamicLayer() && std::any_of(base->GetModules().begin(), base->GetModules().end(), definesOne))
            ErrorLog::OnWarning("class " + m_Name + " is bound at run time, and each of its objects holds its base " +
                                    base->GetName() + " once for the whole and again for each part: the " +
                                    "constructors and the destructor of " + base->GetName() +
                                    " run more than once for one object",
                                m_pFirstModule->GetFilePath());
}

/// The function is a friend of the part of one unit, which only that part's own calls find, unless a module declares
/// it in front of the class too.
void TransformedModule::WarnOfFriendFunctions() const
{
    const auto declaredInFront = [this](const char* name) {
        for (const VUDModule* module : m_Modules) {
            const NodeClassDef* classDef = module->GetMainClass();
            for (Tavik::Token& token :
                 TokenRange{module->GetFirstToken(), classDef ? classDef->Decl()->GetFirstToken() : nullptr})
                if (token.is(Tavik::TOK_ID) && token.view() == name &&
                    IsKind(NextSignificant(&token), Tavik::TOK_OPEN_ROUND))
                    return true;
        }
        return false;
    };
    for (const VUDModule* module : m_Modules)
        for (const NodeFuncDecl* decl : module->GetFriendFunctions())
            if (const Str name = decl->GetInfo()->GetStrName(); !declaredInFront(name))
                ErrorLog::OnWarning("friend function " + name + " of class " + m_Name +
                                        ", which is bound at run time, is a friend of one part of it, and calls "
                                        "through " +
                                        m_Name + " do not find it: declare it in front of the class",
                                    *decl->GetNameNode()->GetFirstToken());
}

namespace {

/// The numbers of arguments with which the constructor hands the object to another constructor of its class.
std::vector<int> DelegationArgumentCounts(const ModuleMethod& method, const Str& className)
{
    std::vector<int> counts;
    for (const NodeFuncDef* definition : method.GetDefinitions()) {
        if (!definition->Init())
            continue;
        for (const Initializer& entry : definition->Init()->GetInitializers()) {
            if (CodeOf(entry.name) != className || !entry.arguments)
                continue;
            counts.push_back(CountArguments(entry.arguments));
        }
    }
    return counts;
}

/// A constructor that its product, which passes no arguments, cannot call itself. A default that the same constructor
/// gives a parameter in another layer is carried over to this one.
bool TakesArguments(const ModuleMethod& method, const MethodTable& methods, const Str& className)
{
    const NodeFuncDecl& decl = *method.decls.front();
    if (!decl.IsConstructor() || decl.IsDeleted() || IsCopyOrMove(decl, className))
        return false;
    for (const FuncInfo* other = method.info; other; other = methods.FindRefined(*other))
        if (TakesNoArguments(*other->GetDecl()))
            return false;
    for (const FuncInfo* other = method.info; other; other = methods.FindRefining(*other))
        if (TakesNoArguments(*other->GetDecl()))
            return false;
    return true;
}

} // namespace

/// Its product makes the class without arguments, so a constructor that wants some runs only where another of its
/// module delegates to it: one that takes as many arguments as such a delegation gives counts as reached, unless the
/// delegation is its own.
void TransformedModule::WarnOfUnreachableConstructors() const
{
    for (const VUDModule* module : m_Modules) {
        std::vector<std::pair<const ModuleMethod*, int>> delegated;
        for (const ModuleMethod& method : module->GetMethods())
            for (const int count : DelegationArgumentCounts(method, m_Name))
                delegated.emplace_back(&method, count);
        for (const ModuleMethod& method : module->GetMethods()) {
            const NodeFuncDecl& decl = *method.decls.front();
            const auto reaches = [&](const auto& delegation) {
                return delegation.first != &method && TakesArgumentCount(decl, delegation.second);
            };
            if (TakesArguments(method, m_MethodTable, m_Name) &&
                std::none_of(delegated.begin(), delegated.end(), reaches))
                ErrorLog::OnWarning("this constructor of " + m_Name +
                                        " is never called: a class bound at run time is made without arguments",
                                    *decl.GetNameNode()->GetFirstToken());
        }
    }
}

/// The caller's compiler fills in a default argument from the interface, or from the top layer's declaration,
/// whichever layers are on; so where a layer of another unit than one below, or one with a condition, gives a parameter
/// another default, a product without the upper unit, or with its feature off, would take its default all the same.
bool TransformedModule::HasOneDefaultPerParameter() const
{
    // Without a second unit or a layer with a condition no pair can differ; asked first, as the pairs are many.
    const auto isBoundOrConditional = [this](const VUDModule* module) {
        return module->GetBindingUnitName() != m_Modules.front()->GetBindingUnitName() ||
               module->GetLayer().DynamicIfConfig();
    };
    if (std::none_of(m_Modules.begin(), m_Modules.end(), isBoundOrConditional))
        return true;
    for (const auto& [name, methods] : m_MethodTable.GetAll())
        for (auto lower = methods.begin(); lower != methods.end(); ++lower)
            for (auto upper = std::next(lower); upper != methods.end(); ++upper) {
                const VUDModule& module = *(*upper)->GetModule();
                const bool isBound = module.GetBindingUnitName() != (*lower)->GetModule()->GetBindingUnitName();
                if (!(*upper)->IsSame(**lower) || !(isBound || module.GetLayer().DynamicIfConfig()))
                    continue;
                const NodeFuncParams& below = *(*lower)->GetDecl()->Params();
                const NodeFuncParams& above = *(*upper)->GetDecl()->Params();
                for (int i = 0; i < below.GetCount() && i < above.GetCount(); ++i)
                    if (below.GetParam(i).value && above.GetParam(i).value &&
                        Unspaced(CodeOf(below.GetParam(i).value)) != Unspaced(CodeOf(above.GetParam(i).value))) {
                        const Str& layer = module.GetLayer().GetFeatureName();
                        const Str defaults = "layers " + (*lower)->GetModule()->GetLayer().GetFeatureName() + " and " +
                                             layer + " give a parameter of " + (*upper)->GetStrName() +
                                             " different defaults, and its callers take ";
                        ErrorLog::Fail(isBound ? "class " + m_Name + " cannot be bound at run time: " + defaults +
                                                     "one of them whichever units are on: give it in the lower layer "
                                                     "only"
                                               : defaults + "that of " + layer +
                                                     " whether its condition is on or off: give it in the lower "
                                                     "layer only",
                                       *above.GetParam(i).value.first);
                        return false;
                    }
            }
    return true;
}

/// A default that a layer gives a parameter of a constructor, and that the same constructor of a lower layer of
/// another binding unit lacks, as `C(int v = 9)` above `C(int v)`; or null.
const Tavik::Token* TransformedModule::FindDefaultGivenAbove(const FuncInfo*& constructor) const
{
    for (const auto& [name, methods] : m_MethodTable.GetAll())
        for (auto upper = methods.begin(); upper != methods.end(); ++upper) {
            const NodeFuncParams& above = *(*upper)->GetDecl()->Params();
            for (int i = 0; (*upper)->IsConstructor() && i < above.GetCount(); ++i) {
                bool isGivenBelow = false;
                bool hasOtherUnitBelow = false;
                for (auto lower = methods.begin(); lower != upper; ++lower)
                    if ((*lower)->IsSame(**upper)) {
                        isGivenBelow = isGivenBelow || (*lower)->GetDecl()->Params()->GetParam(i).value;
                        hasOtherUnitBelow = hasOtherUnitBelow || (*lower)->GetModule()->GetBindingUnitName() !=
                                                                     (*upper)->GetModule()->GetBindingUnitName();
                    }
                if (above.GetParam(i).value && hasOtherUnitBelow && !isGivenBelow) {
                    constructor = *upper;
                    return above.GetParam(i).value.first;
                }
            }
        }
    return nullptr;
}

/// Each unit makes its role with its constructor of the same arguments: where one delegates to a constructor that
/// takes others, the roles of other units are not made with that one.
const VUDModule* TransformedModule::FindDelegationAcrossUnits() const
{
    const auto hasMethod = [](const VUDModule& module, const auto& matches) {
        const std::vector<ModuleMethod>& methods = module.GetMethods();
        return std::any_of(methods.begin(), methods.end(), matches);
    };
    // Only a constructor has initialisers that name the class.
    const auto delegates = [this](const ModuleMethod& method) {
        return !DelegationArgumentCounts(method, m_Name).empty();
    };
    const auto takesArguments = [this](const ModuleMethod& method) {
        return TakesArguments(method, m_MethodTable, m_Name);
    };
    for (const VUDModule* module : m_Modules)
        if (hasMethod(*module, delegates))
            for (const VUDModule* other : m_Modules)
                if (other->GetBindingUnitName() != module->GetBindingUnitName() && hasMethod(*other, takesArguments))
                    return module;
    return nullptr;
}

/// The whole object holds the bases that are classes of the product, and each part of a class bound at run time is
/// such an object, made without arguments: the name in the first initialiser that gives such a base arguments, or
/// nothing.
/// The class that a word of an initialiser names, through a member alias of any layer (`Super` of
/// `using Super = Named;`); else the word itself.
const Tavik::Token& TransformedModule::BaseWordOf(const Tavik::Token& word) const
{
    for (const VUDModule* module : m_Modules)
        for (const Tavik::Token* name : module->GetParsedMemberTypes())
            if (name->view() == word.view())
                if (const Tavik::Token* named = LastWordOfName(AliasedType(*name)))
                    return *named;
    return word;
}

TokenRange TransformedModule::FindBaseInitializer() const
{
    for (const VUDModule* module : m_Modules)
        for (const ModuleMethod& method : module->GetMethods())
            for (const NodeFuncDef* definition : method.GetDefinitions())
                for (const Initializer& entry : InitializersOf(definition)) {
                    const TransformedModule* named = m_pLayerStack->GetModule(BaseWordOf(*entry.Word()).text());
                    if (named && named != this && entry.arguments &&
                        NextSignificant(entry.arguments.first) != entry.arguments.last &&
                        std::count(m_BaseClasses.begin(), m_BaseClasses.end(), named) != 0)
                        return entry.name;
                }
    return {};
}

/// The product's factory method takes no arguments, so a class whose constructors all want some cannot be made.
bool TransformedModule::CanBeMadeByItsProduct() const
{
    bool hasConstructor = false;
    for (const VUDModule* module : m_Modules)
        for (const ModuleMethod& method : module->GetMethods()) {
            const NodeFuncDecl& decl = *method.decls.front();
            if (!decl.IsConstructor() || decl.IsDeleted() || IsCopyOrMove(decl, m_Name))
                continue;
            if (TakesNoArguments(decl))
                return true;
            hasConstructor = true;
        }
    return !hasConstructor;
}

void TransformedModule::TransformModules()
{
    ReportRepeatedMembers(m_Modules);
    ReportRepeatedFriends(m_Modules);
    if (!m_bHasDynamicLayer)
        WarnOfRepeatedFileLocalNames(m_Modules);
    ReportMacrosDefinedAnew(m_Modules);
    WarnOfRepeatedGuards(m_Modules);
    ReportMethodsThatOverrideABoundBase();
    if (m_bHasDynamicLayer) {
        ReportMemberTypesOfOtherUnits();
        WarnOfMacrosThatCallRefinedMethods();
        WarnOfOverridesOfBasesOutsideTheProduct();
        GetDispatch(); // reads the methods as they were written
    }
    for (const auto& unit : m_Units)
        unit->BeginTransform();
    for (VUDModule* module : m_Modules)
        module->Transform();
}

/// Whether a layer of the class or of one of its bases declares a method of that name virtual.
bool TransformedModule::DeclaresVirtual(std::string_view name)
{
    for (const TransformedModule* owner : GetLineage())
        for (const VUDModule* module : owner->m_Modules)
            for (const ModuleMethod& method : module->GetMethods())
                if (method.info->GetName()->GetText() == name &&
                    std::any_of(method.decls.begin(), method.decls.end(),
                                [](const NodeFuncDecl* decl) { return decl->FindSpecifier(Tavik::TOK_VIRTUAL); }))
                    return true;
    return false;
}

/// Whether a layer of the class declares a method of the same name, parameter types and `const`, which is not static.
bool TransformedModule::HasMethodLike(const FuncInfo& func) const
{
    for (const VUDModule* module : m_Modules)
        for (const ModuleMethod& method : module->GetMethods()) {
            const FuncInfo& own = *method.info;
            // Their names are of two classes' parses.
            if (own.GetName()->GetText() == func.GetName()->GetText() && !own.IsStatic() &&
                own.Matches(func.GetAOPInfo().GetType(), func.GetParams(), func.IsDestructor(), func.IsConst()))
                return true;
        }
    return false;
}

bool TransformedModule::MayInheritMethod(const Name* name, const FuncInfo* overload)
{
    for (const TransformedModule* owner : GetLineage()) {
        if (owner != this && (overload ? owner->m_MethodTable.FindTop(name, *overload) != nullptr
                                       : !owner->m_MethodTable.Find(name).empty()))
            return true;
        for (const VUDModule* module : owner->m_Modules)
            for (const NodeBaseClass* base : module->GetBases()) {
                const TransformedModule* composed = m_pLayerStack->GetModule(base->GetID()->AsString());
                if (base->GetAccessType() != AccessTypes::Mixin && (!composed || composed == owner))
                    return true;
            }
    }
    return false;
}

/// Whether a conditional that begins in the class body holds the token.
bool TransformedModule::StandsUnderConditional(const Tavik::Token& token, const VUDModule& module)
{
    int depth = 0;
    for (const Tavik::Token* at = module.GetMainClass()->Body()->GetFirstToken(); at && at != &token; at = at->next())
        depth += ConditionalDepthChange(*at);
    return depth > 0;
}

/// The interface of a class bound at run time declares its methods virtual. So a method of a derived class that hides
/// one that the layers leave as it is overrides it in a product bound at run time: calls through the base reach it.
void TransformedModule::ReportMethodsThatOverrideABoundBase()
{
    for (TransformedModule* base : GetLineage()) {
        if (base == this || !base->HasDynamicLayer())
            continue;
        std::unordered_set<std::string_view> reported;
        for (const VUDModule* module : m_Modules)
            for (const ModuleMethod& method : module->GetMethods()) {
                const FuncInfo& func = *method.info;
                if (func.IsStatic() || func.IsConstructor() || func.IsDestructor() ||
                    !base->GetDispatch().IsDispatched(func.GetName()->GetText()) ||
                    base->DeclaresVirtual(func.GetName()->GetText()) || !base->HasMethodLike(func) ||
                    !reported.insert(func.GetName()->GetText()).second)
                    continue;
                ErrorLog::OnWarning("method " + m_Name + "::" + func.GetStrName() + " hides " + base->GetName() +
                                        "::" + func.GetStrName() + ", which is not virtual; but " + base->GetName() +
                                        " is bound at run time, whose interface makes it virtual, so calls through the "
                                        "base reach this one instead",
                                    *func.GetDecl()->GetNameNode()->GetFirstToken());
            }
    }
}

namespace {

/// The names that the macro's text calls as methods of the object: `Value()` or `this->Value()`, not `x.Value()`.
std::vector<std::string_view> CallsInMacro(const VUDModule::Macro& macro)
{
    std::vector<const Tavik::Token*> words; // the text but its blanks
    for (const Tavik::Token& token : TokenRange{macro.name->next(), EndOfDirective(*macro.name)})
        if (!IsBlank(token))
            words.push_back(&token);
    std::vector<std::string_view> names;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const Tavik::Token* last = i > 0 ? words[i - 1] : nullptr;
        const bool isOfOther = HasText(last, ".") || HasText(last, "::") ||
                               (HasText(last, "->") && !(i > 1 && HasText(words[i - 2], "this")));
        if (words[i]->type() == Tavik::TOK_ID && HasText(words[i + 1], "(") && !isOfOther)
            names.push_back(words[i]->view());
    }
    return names;
}

/// Whether the module's code, outside its directives, names the macro.
bool UsesMacro(const VUDModule& module, std::string_view name)
{
    for (const Tavik::Token& token : TokenRange{module.GetFirstToken(), nullptr})
        if (token.is_identifier() && token.view() == name)
            return true;
    return false;
}

bool DeclaresMethod(const VUDModule& module, std::string_view name)
{
    const std::vector<ModuleMethod>& methods = module.GetMethods();
    return std::any_of(methods.begin(), methods.end(),
                       [name](const ModuleMethod& method) { return method.info->GetName()->GetText() == name; });
}

/// The C# indexers that the class body declares, as `int this[int i] { get ... }`, by their parameter types: "int".
/// None for a module whose class could not be read.
std::vector<std::pair<const Tavik::Token*, Str>> FindIndexers(const NodeClassDef* classDef)
{
    std::vector<std::pair<const Tavik::Token*, Str>> indexers;
    if (!classDef || classDef->GetLanguage() != NodeLanguage::CSharp || !classDef->Body())
        return indexers;
    const Tavik::Token* end = classDef->Body()->GetLastToken();
    for (Tavik::Token* token = NextSignificant(classDef->Body()->GetFirstToken()); token && token != end;
         token = NextSignificant(EndOfGroup(token))) {
        Tavik::Token* open = NextSignificant(token);
        if (!token->is(Tavik::TOK_THIS) || !IsKind(open, Tavik::TOK_OPEN_SQUARE))
            continue;
        // A body follows, where `int First => this[0];` only uses one.
        const Tavik::Token* close = MatchingBracket(open);
        const Tavik::Token* body = NextSignificant(close);
        if (!IsKind(body, Tavik::TOK_OPEN_CURLY) &&
            !(IsKind(body, Tavik::TOK_ASSIGN) && IsKind(NextSignificant(body), Tavik::TOK_GREATER)))
            continue;
        // Each parameter's words but its name, which comes last.
        Str types;
        for (Tavik::Token* word = NextSignificant(open); word && word != close; word = NextSignificant(word)) {
            Tavik::Token* last = EndOfGroup(word);
            if (!word->is_identifier() || !IsKind(NextSignificant(last), Tavik::TOK_COMMA, Tavik::TOK_CLOSE_SQUARE))
                types << CodeOf({word, last});
            word = last;
        }
        indexers.emplace_back(token, Unspaced(types));
    }
    return indexers;
}

} // namespace

/// vesk sends the calls in a part's code through the whole object, so that they reach the units above, but it writes
/// a macro's text as it is: a call in it reaches the version of the part that uses the macro.
void TransformedModule::WarnOfMacrosThatCallRefinedMethods() const
{
    std::set<std::pair<std::string_view, std::string_view>> reported;
    for (const VUDModule* definer : m_Modules)
        for (const VUDModule::Macro& macro : definer->GetMacros()) {
            if (macro.isUndefined)
                continue;
            const std::vector<std::string_view> calls = CallsInMacro(macro);
            for (auto user = m_Modules.begin(); user != m_Modules.end() && !calls.empty(); ++user) {
                if (!UsesMacro(**user, macro.name->view()))
                    continue;
                for (const std::string_view name : calls) {
                    const auto refines = [&](const VUDModule* above) {
                        return above->GetBindingUnitName() != (*user)->GetBindingUnitName() &&
                               DeclaresMethod(*above, name);
                    };
                    const auto refining = std::find_if(std::next(user), m_Modules.end(), refines);
                    if (refining == m_Modules.end() || !reported.emplace(macro.name->view(), name).second)
                        continue;
                    ErrorLog::OnWarning("the macro " + Str(macro.name->view()) + " calls the method " + Str(name) +
                                            ", which layer " + (*refining)->GetLayer().GetLayerName() +
                                            " refines in another binding unit; vesk writes a macro's text as it is, "
                                            "so where layer " +
                                            (*user)->GetLayer().GetLayerName() +
                                            " uses the macro, the call skips the units above: call " + Str(name) +
                                            " outside the macro",
                                        *macro.name);
                }
            }
        }
}

/// A base that is no class of the product stays with the part of the unit that names it, so its calls of a virtual
/// method that the class overrides reach that part's version alone.
void TransformedModule::WarnOfOverridesOfBasesOutsideTheProduct()
{
    std::unordered_map<Str, Str> outsideBases; // by unit
    for (const VUDModule* module : m_Modules)
        for (const NodeBaseClass* base : module->GetBases())
            if (const Str name = base->GetID()->AsString(); !m_pLayerStack->GetModule(name)) {
                Str& names = outsideBases[module->GetBindingUnitName()];
                names << (names.IsEmpty() ? "" : " or ") << name;
            }
    if (outsideBases.empty())
        return;
    for (const VUDModule* module : m_Modules)
        for (const ModuleMethod& method : module->GetMethods()) {
            const FuncInfo* bottom = method.info;
            const auto bases = outsideBases.find(module->GetBindingUnitName());
            if (bottom->GetRefinedFunc() || bases == outsideBases.end() ||
                FindInheritedMethod(bottom->GetName(), *bottom))
                continue;
            bool overrides = false;
            for (const FuncInfo* func = bottom; func; func = func->GetRefiningFunc())
                overrides =
                    overrides || func->GetDecl()->FindInSuffix("override") || func->GetDecl()->FindInSuffix("final");
            const FuncInfo* other = bottom;
            while (other && other->GetModule()->GetBindingUnitName() == module->GetBindingUnitName())
                other = other->GetRefiningFunc();
            if (!overrides || !other)
                continue;
            ErrorLog::OnWarning(
                "method " + m_Name + "::" + other->GetStrName() + " of unit " +
                    other->GetModule()->GetBindingUnitName() + " refines one that overrides a virtual method of " +
                    bases->second + ", a base outside the product, which only the part of unit " + bases->first +
                    " holds: calls from " + bases->second + " reach that part's version and skip this one",
                *other->GetDecl()->GetNameNode()->GetFirstToken());
        }
}

namespace {

/// Layers may declare a member under opposite conditions, which only the compiler can tell. Whether a conditional
/// holds it is asked only of a name that several modules declare, as it walks the class body.
struct Declarers {
    const VUDModule* last = nullptr;
    int count = 0;

    void Add(const VUDModule* module) { count += module != std::exchange(last, module); }
};

} // namespace

/// A class declares a field, and defines a member type, only once. Bound at run time, a field declared again in another
/// unit would be a second field, of that unit's part, where the class composed statically has one; a member type is
/// one unit's own, which the others do not see.
void TransformedModule::ReportRepeatedMembers(const std::vector<VUDModule*>& modules)
{
    ReportRepeatedTypes(modules);
    ReportRepeatedFields(modules);
    ReportFieldsNamedLikeMethods(modules);
    ReportRepeatedIndexers(modules);
}

void TransformedModule::ReportRepeatedTypes(const std::vector<VUDModule*>& modules)
{
    std::unordered_map<std::string_view, Declarers> typeModules;
    for (const VUDModule* module : modules)
        for (const Tavik::Token* name : module->GetParsedMemberTypes())
            typeModules[name->view()].Add(module);

    // Each unit has member types of its own, so a name repeats only within one unit.
    std::unordered_map<std::string, const VUDModule*> typeDefinedIn;
    for (const VUDModule* module : modules)
        for (const Tavik::Token* name : module->GetParsedMemberTypes()) {
            if (typeModules[name->view()].count < 2 || StandsUnderConditional(*name, *module))
                continue;
            const auto [first, isFirst] = typeDefinedIn.emplace(
                std::string(module->GetBindingUnitName().View()) + ' ' + std::string(name->view()), module);
            const VUDModule& definer = *first->second;
            if (!isFirst && &definer != module)
                ErrorLog::Fail(Str("type ") + name->view() + " is defined in " +
                                   (definer.IsMixin() ? "the mixin " + definer.GetMixinName()
                                                      : "class " + definer.GetClassName()) +
                                   " of layer " + definer.GetLayer().GetLayerName() +
                                   " already, and a class defines a member type only once",
                               *name);
        }
}

void TransformedModule::ReportRepeatedFields(const std::vector<VUDModule*>& modules)
{
    std::unordered_map<const Name*, Declarers> fieldModules;
    for (const VUDModule* module : modules)
        for (const MemberVarInfo* field : module->GetFields())
            fieldModules[field->GetName()].Add(module);

    std::unordered_map<const Name*, const VUDModule*> declaredIn;
    for (const VUDModule* module : modules) {
        for (const MemberVarInfo* field : module->GetFields()) {
            const Tavik::Token* name = field->GetNameToken();
            if (fieldModules[field->GetName()].count < 2 || (name && StandsUnderConditional(*name, *module)))
                continue;
            const auto [first, isFirst] = declaredIn.emplace(field->GetName(), module);
            if (isFirst || first->second == module)
                continue;
            // C#'s `int Size { get; }` and `int Size => 1;`
            const Tavik::Token* next = name ? NextSignificant(name) : nullptr;
            const bool isProperty =
                module->GetMainClass()->GetLanguage() == NodeLanguage::CSharp &&
                (IsKind(next, Tavik::TOK_OPEN_CURLY) ||
                 (IsKind(next, Tavik::TOK_ASSIGN) && IsKind(NextSignificant(next), Tavik::TOK_GREATER)));
            const char* kind = isProperty ? "property" : "field";
            const Str message = Str(kind) + " " + field->GetStrName() + " is declared in layer " +
                                first->second->GetLayer().GetLayerName() + " already, and a class declares a " + kind +
                                " only once" + (isProperty ? ": properties are not refined" : "");
            if (name)
                ErrorLog::Fail(message, *name);
            else
                ErrorLog::Fail(message, module->GetFilePath());
        }
    }
}

/// C++ gives a name in a class to a field or to methods, not to both; Java allows both. As with a field declared
/// again, a conditional that holds either declaration leaves the answer to the compiler.
void TransformedModule::ReportFieldsNamedLikeMethods(const std::vector<VUDModule*>& modules)
{
    // Few classes give a name to both, which the names alone tell; the places are sought only then.
    std::unordered_set<const Name*> fieldNames;
    for (const VUDModule* module : modules)
        for (const MemberVarInfo* field : module->GetFields())
            fieldNames.insert(field->GetName());
    const auto namesAField = [&fieldNames](const VUDModule* module) {
        return std::any_of(
            module->GetMethods().begin(), module->GetMethods().end(),
            [&fieldNames](const ModuleMethod& method) { return fieldNames.count(method.info->GetName()); });
    };
    if (fieldNames.empty() || std::none_of(modules.begin(), modules.end(), namesAField))
        return;
    using Place = std::pair<const VUDModule*, const Tavik::Token*>;
    std::unordered_map<const Name*, Place> fieldIn;
    std::unordered_map<const Name*, Place> methodIn;
    const auto report = [](const char* kind, const Name& name, const Place& lower, const char* lowerKind,
                           const Place& here) {
        const Str message = Str(kind) + " " + name.c_str() + " has the name of a " + lowerKind + " of layer " +
                            lower.first->GetLayer().GetLayerName() + ", on line " +
                            Str(std::to_string(lower.second->first_line())) +
                            ", and a class gives a name to a field or to methods, not to both: rename one of them";
        ErrorLog::Fail(message, *here.second);
    };
    for (const VUDModule* module : modules) {
        if (!module->IsCppFamily())
            continue;
        std::vector<std::pair<const Name*, const Tavik::Token*>> fields;
        std::vector<std::pair<const Name*, const Tavik::Token*>> methods;
        for (const MemberVarInfo* field : module->GetFields())
            if (const Tavik::Token* name = field->GetNameToken(); name && !StandsUnderConditional(*name, *module))
                fields.emplace_back(field->GetName(), name);
        for (const ModuleMethod& method : module->GetMethods())
            if (const Tavik::Token* name = method.decls.front()->GetNameNode()->GetFirstToken();
                !StandsUnderConditional(*name, *module))
                methods.emplace_back(method.info->GetName(), name);
        for (const auto& [name, token] : fields)
            if (const auto lower = methodIn.find(name); lower != methodIn.end())
                report("field", *name, lower->second, "method", {module, token});
        for (const auto& [name, token] : methods)
            if (const auto lower = fieldIn.find(name); lower != fieldIn.end())
                report("method", *name, lower->second, "field", {module, token});
        for (const auto& [name, token] : fields)
            fieldIn.emplace(name, Place(module, token));
        for (const auto& [name, token] : methods)
            methodIn.emplace(name, Place(module, token));
    }
}

/// A C# indexer is a property with parameters.
void TransformedModule::ReportRepeatedIndexers(const std::vector<VUDModule*>& modules)
{
    std::unordered_map<std::string, const VUDModule*> indexerDeclaredIn;
    for (const VUDModule* module : modules)
        for (const auto& [word, types] : FindIndexers(module->GetMainClass())) {
            const auto [first, isFirst] = indexerDeclaredIn.emplace(types.c_str(), module);
            if (!isFirst && first->second != module)
                ErrorLog::Fail("indexer this[" + types + "] is declared in layer " +
                                   first->second->GetLayer().GetLayerName() +
                                   " already, and a class declares an indexer only once: indexers are not refined",
                               *word);
        }
}

namespace {

/// Whether the name stands where a declaration gives it: behind a type and before what may follow a declarator, as
/// in `int kOn = 5;`, `(int Count)` or `for (int kOff : all)`.
bool IsDeclaredHere(const Tavik::Token& name)
{
    const Tavik::Token* before = PrevSignificant(&name);
    const bool followsType =
        (before && before->is_identifier()) || IsBuiltInType(before) ||
        IsKind(before, Tavik::TOK_AUTO, Tavik::TOK_STAR, Tavik::TOK_AND, Tavik::TOK_AND_AND, Tavik::TOK_GREATER);
    return followsType &&
           IsKind(NextSignificant(&name), Tavik::TOK_ASSIGN, Tavik::TOK_SEMI_COLON, Tavik::TOK_COMMA,
                  Tavik::TOK_CLOSE_ROUND, Tavik::TOK_OPEN_SQUARE, Tavik::TOK_OPEN_CURLY, Tavik::TOK_COLON);
}

} // namespace

/// Each unit's part of a class bound at run time is a class of its own, which sees the member types, enumerators and
/// static members that its own unit declares, but not those of the other units' parts, nor the interface, which
/// declares methods only.
void TransformedModule::ReportMemberTypesOfOtherUnits() const
{
    struct Declaration {
        const VUDModule* module; // null where several units declare the name, so that each sees its own
        const char* kind;
    };
    std::unordered_map<std::string_view, Declaration> declared;
    const auto add = [&](const VUDModule* module, const Tavik::Token* name, const char* kind) {
        const auto [entry, isNew] = declared.emplace(name->view(), Declaration{module, kind});
        if (!isNew && entry->second.module &&
            entry->second.module->GetTransformationModule() != module->GetTransformationModule())
            entry->second.module = nullptr;
    };
    for (const VUDModule* module : m_Modules) {
        std::vector<const Tavik::Token*> enumerators;
        for (const Tavik::Token* name : module->FindMemberTypes(&enumerators))
            add(module, name, "the type ");
        for (const Tavik::Token* name : enumerators)
            add(module, name, "the enumerator ");
        for (const Tavik::Token* name : module->FindMacrosInBody())
            add(module, name, "the macro ");
        for (const MemberVarInfo* field : module->GetFields())
            if (const Tavik::Token* name = field->GetNameToken(); name && field->GetType()->IsStatic())
                add(module, name, "the static member ");
    }

    std::unordered_set<std::string_view> reported;
    for (const VUDModule* module : m_Modules) {
        const TokenRange text{module->GetFirstToken(), nullptr};
        // A name that the module's own code declares, as a local, a parameter or a member of a class of its own, is
        // taken as that wherever the module names it: the compiler tells the rest.
        std::unordered_set<std::string_view> ownNames;
        for (const Tavik::Token& token : text)
            if (IsName(&token) && declared.count(token.view()) != 0 && IsDeclaredHere(token))
                ownNames.insert(token.view());
        for (const Tavik::Token& token : text) {
            const auto found = IsName(&token) ? declared.find(token.view()) : declared.end();
            if (found == declared.end() || !found->second.module ||
                found->second.module->GetTransformationModule() == module->GetTransformationModule() ||
                ownNames.count(token.view()) != 0)
                continue;
            // A member of another object, or a name of another scope; the class's own name leads to the interface.
            const Tavik::Token* before = PrevSignificant(&token);
            const bool isOwnMember =
                IsKind(before, Tavik::TOK_ARROW) && IsKind(PrevSignificant(before), Tavik::TOK_THIS);
            if ((IsKind(before, Tavik::TOK_DOT, Tavik::TOK_ARROW) && !isOwnMember) ||
                (IsKind(before, Tavik::TOK_COLON_COLON) && !HasText(PrevSignificant(before), m_Name.View())) ||
                !reported.insert(token.view()).second)
                continue;
            const Declaration& declaration = found->second;
            const Str named = declaration.kind + Str(token.view());
            ErrorLog::Fail("class " + m_Name + " cannot be bound at run time: layer " +
                               module->GetLayer().GetFeatureName() + " names " + named + ", which layer " +
                               declaration.module->GetLayer().GetFeatureName() +
                               " declares inside the class, where the part of another binding unit does not see "
                               "it: declare it before the class",
                           token);
        }
    }
}

/// The layers' texts join into one, so a macro that a higher layer defines anew or undefines changes what the code of
/// the lower layer means: its text before the class stands in front of the whole class, and the text after the class
/// of each layer follows all of it.
void TransformedModule::ReportMacrosDefinedAnew(const std::vector<VUDModule*>& modules)
{
    struct Live {
        const VUDModule* module;
        const Str* definition;
    };
    std::unordered_map<std::string_view, Live> live; // what the class's code sees when no layer above changes it
    for (const VUDModule* module : modules) {
        std::unordered_set<std::string_view> reported;
        for (const VUDModule::Macro& macro : module->GetMacros()) {
            if (macro.isUnderConditional) // such as `#ifndef N` in front of `#define N`, which only the compiler reads
                continue;
            const std::string_view name = macro.name->view();
            const auto lower = live.find(name);
            const bool changes = lower != live.end() && lower->second.module != module &&
                                 (macro.isUndefined || *lower->second.definition != macro.definition);
            if (changes && reported.insert(name).second) {
                const Str layer = lower->second.module->GetLayer().GetLayerName();
                ErrorLog::OnWarning("the macro " + Str(name) + " of layer " + layer + " is " +
                                        (macro.isUndefined ? "undefined" : "defined anew") + " in layer " +
                                        module->GetLayer().GetLayerName() + ", and the code of layer " + layer +
                                        " sees that too, as the layers of a class make one text",
                                    *macro.name);
            }
            if (macro.isUndefined)
                live.erase(name);
            else
                live[name] = {module, &macro.definition};
        }
    }
}

namespace {

/// The name that a module's include guard tests, `#ifndef NAME` and `#define NAME` in front of all else but blanks and
/// comments; empty for none. The module's tokens say it as its text does.
std::string_view IncludeGuardOf(const VUDModule& module)
{
    const auto directiveFrom = [](Tavik::Token* token, int kind) -> Tavik::Token* {
        while (token && IsBlank(*token))
            token = token->next();
        return token && token->is_preprocessor() && token->type() == kind ? token : nullptr;
    };
    Tavik::Token* test = directiveFrom(module.GetFirstToken(), Tavik::TOK_PRE_IFNDEF);
    const Tavik::Token* tested = test ? NameOnItsLine(*test) : nullptr;
    Tavik::Token* define = tested ? directiveFrom(EndOfDirective(*test), Tavik::TOK_PRE_DEFINE) : nullptr;
    const Tavik::Token* defined = define ? NameOnItsLine(*define) : nullptr;
    return defined && defined->view() == tested->view() ? tested->view() : std::string_view();
}

} // namespace

/// The layers' texts join into one, where a guard that two modules carry hides the text of the higher one.
void TransformedModule::WarnOfRepeatedGuards(const std::vector<VUDModule*>& modules)
{
    std::unordered_map<Str, const VUDModule*> guarded;
    for (const VUDModule* module : modules) {
        const Str guard(IncludeGuardOf(*module));
        if (guard.IsEmpty())
            continue;
        if (const auto [first, isNew] = guarded.emplace(guard, module); !isNew)
            ErrorLog::OnWarning("the include guard " + guard + " of this module is that of " +
                                    first->second->GetFilePath() +
                                    ", and in the joined text it hides this layer's part: remove the guard from one "
                                    "of them",
                                module->GetFilePath());
    }
}

namespace {

/// Whether the function stands in the text after the module's class, and every file may call it: it is not `static`,
/// nor in an unnamed namespace.
bool IsDefinedAfterClassForEveryFile(const NodeFuncDecl& decl, const VUDModule& module)
{
    const Tavik::Token* trailing = module.GetTrailingText().first;
    const Tavik::Token* name = decl.GetNameNode()->GetFirstToken();
    if (!trailing || name->first_line() < trailing->first_line() || decl.FindSpecifier(Tavik::TOK_STATIC))
        return false;
    const std::vector<const Tavik::Token*> fileLocal = module.GetFileLocalNames();
    return std::find(fileLocal.begin(), fileLocal.end(), name) == fileLocal.end();
}

} // namespace

bool TransformedModule::IsSameFunction(const FuncInfo& one, const FuncInfo& other)
{
    const ParamListInfo* params = one.GetParams();
    const ParamListInfo* otherParams = other.GetParams();
    return one.GetStrName() == other.GetStrName() &&
           (params && otherParams ? params->SameParams(*otherParams) : params == otherParams);
}

/// A friend is a function of the namespace around the class, which the program defines only once: in the class, or
/// after it, where the text of every layer goes to one file. So is a free function defined after the class for every
/// file, not with `static` or in an unnamed namespace.
void TransformedModule::ReportRepeatedFriends(const std::vector<VUDModule*>& modules)
{
    std::vector<const FuncInfo*> friends;
    for (const VUDModule* module : modules)
        for (const NodeFuncDecl* decl : module->GetFriendFunctions())
            friends.push_back(decl->GetInfo());
    std::vector<const FuncInfo*> freeFunctions;
    const auto sameIn = [](const std::vector<const FuncInfo*>& functions, const FuncInfo& func) -> const FuncInfo* {
        const auto same = std::find_if(functions.begin(), functions.end(),
                                       [&func](const FuncInfo* declared) { return IsSameFunction(*declared, func); });
        return same != functions.end() ? *same : nullptr;
    };

    std::unordered_map<const FuncInfo*, std::pair<const VUDModule*, const NodeFuncDecl*>> definedIn;
    for (const VUDModule* module : modules)
        for (const NodeFuncDecl* decl : module->GetParseUnit()->db().GetFuncDecls()) {
            const bool isFriend = decl->IsFriend()
                                      ? decl->IsInClassBody()
                                      : !decl->IsInClassBody() && decl->GetQualName()->GetParts().GetSize() == 1;
            const FuncInfo* declared = isFriend && decl->IsHead() ? sameIn(friends, *decl->GetInfo()) : nullptr;
            const bool isFree = !declared && isFriend && !decl->IsFriend() && decl->IsHead() &&
                                IsDefinedAfterClassForEveryFile(*decl, *module);
            if (isFree && !(declared = sameIn(freeFunctions, *decl->GetInfo())))
                freeFunctions.push_back(declared = decl->GetInfo());
            if (!declared)
                continue;
            const auto [first, isFirst] = definedIn.emplace(declared, std::make_pair(module, decl));
            if (isFirst || first->second.first == module ||
                (isFree && first->second.first->GetBindingUnitName() != module->GetBindingUnitName()))
                continue;
            const Str before = "function " + decl->GetInfo()->GetStrName() + " is defined in layer " +
                               first->second.first->GetLayer().GetLayerName();
            ErrorLog::Fail(isFree ? before + ", on line " +
                                        Str(std::to_string(first->second.second->GetFirstToken()->first_line())) +
                                        ", after the class already, and the text after the class of every layer goes "
                                        "to one file, which defines a function only once: define it in one layer, or "
                                        "give one of them another name"
                                  : "friend " + before + " already, and a program defines a function only once",
                           *decl->GetNameNode()->GetFirstToken());
        }
}

/// The text after the class of every layer goes to one file, where a name that each of two layers defines for its
/// file alone, such as a `static` helper, is defined twice.
void TransformedModule::WarnOfRepeatedFileLocalNames(const std::vector<VUDModule*>& modules)
{
    std::map<std::string_view, const VUDModule*> definedIn;
    for (const VUDModule* module : modules)
        for (const Tavik::Token* name : module->GetFileLocalNames()) {
            const auto [first, isFirst] = definedIn.emplace(name->view(), module);
            if (!isFirst && first->second != module)
                ErrorLog::OnWarning(Str(name->view()) + ", which layer " + module->GetLayer().GetLayerName() +
                                        " defines after the class for its file alone, is defined so in layer " +
                                        first->second->GetLayer().GetLayerName() +
                                        " already, and the text after the class of every layer goes to one file: " +
                                        "give one of them another name",
                                    *name);
        }
}

const MethodDispatch& TransformedModule::GetDispatch()
{
    if (!m_pDispatch)
        m_pDispatch = std::make_unique<MethodDispatch>(*this);
    return *m_pDispatch;
}

bool TransformedModule::NamesProduct()
{
    if (!m_NamesProduct) {
        const Str product = LayerInterface::LayerInterfaceName();
        m_NamesProduct = std::any_of(m_Modules.begin(), m_Modules.end(), [&](const VUDModule* module) {
            const TokenRange code{module->GetFirstToken(), nullptr};
            return Mentions(code, product.View()) || Mentions(code, LayerInterface::kMetaVar) ||
                   Mentions(code, "GetSPL");
        });
    }
    return *m_NamesProduct;
}

Str TransformedModule::GetProductParams() const
{
    return (m_bHasDynamicLayer ? m_Name + "* __pFinal, " : Str()) + LayerInterface::LayerInterfaceName() + "& __spl";
}

void TransformedModule::AddBaseClass(const char* access, const char* name, const char* spelling)
{
    m_Interface.AddBaseClass(access, name, spelling);
}

void TransformedModule::GetIncludesAndForwards(ModuleIncludes& includes) const
{
    for (const auto& unit : m_Units)
        if (!unit->IsLinkDynamic())
            unit->GetIncludesAndForwards(includes);
}

void TransformedModule::GetIncludedClasses(std::vector<Str>& names) const
{
    for (const auto& unit : m_Units) {
        const ModuleIncludes& includes = unit->GetModuleIncludes();
        names.insert(names.end(), includes.GetHeaderIncludes().begin(), includes.GetHeaderIncludes().end());
        names.insert(names.end(), includes.GetImplIncludes().begin(), includes.GetImplIncludes().end());
    }
}

void TransformedModule::SecondTransformStep()
{
    ReportBasesThatAreOnlyMixins();
    // A class that calls GetSPL() needs its product as much as one that makes objects of a class bound at run time.
    m_AccessNode.PropagateDynAccessFlag(m_bAsksForProduct ? ClassAccessGraphNode::DynamicInstAccess::Dynamic
                                                          : ClassAccessGraphNode::DynamicInstAccess::NotMarked);
}

/// A base that is passed over as only a mixin has no header that the class could include.
void TransformedModule::ReportBasesThatAreOnlyMixins() const
{
    if (!m_bTransformed || m_bInvalid)
        return;
    for (const VUDModule* module : m_Modules)
        for (const NodeBaseClass* base : module->GetBases()) {
            const TransformedModule* named = base->GetAccessType() == AccessTypes::Mixin
                                                 ? nullptr
                                                 : m_pLayerStack->GetModule(base->GetID()->AsString());
            if (named && named != this && named->IsInvalid())
                ErrorLog::Fail("class " + m_Name + " derives from " + named->GetName() +
                                   ", which is only a mixin (its super calls need a class below it) and has no files: "
                                   "take it in with mixin " +
                                   named->GetName(),
                               *base->GetFirstToken());
        }
}

void TransformedModule::OnTransformEnd()
{
    m_bDynAccessed = m_AccessNode.IsMarked();
    if (!m_bDynAccessed || !m_bTransformed)
        return;
    if (IsPureVarizaz())
        AddSplPtr();
    for (const auto& unit : m_Units)
        if (unit->GetHeadModule())
            ProductWiring(*this, *unit).Apply();
}

void TransformedModule::AddSplPtr()
{
    const Str product = LayerInterface::LayerInterfaceName();
    ModuleIncludes::AddInclude(m_Units.front()->GetModuleIncludes().GetForwards(), product);
    m_ExtraCode << '\n' << CombinedTransform::GetSplPtrCode(product, GetOrigClassName());
}

void TransformedModule::RecordDependencies()
{
    if (!m_bTransformed || m_bInvalid)
        return;
    ResetDependencies();
    for (const auto& unit : m_Units)
        unit->RecordDependencies();
}

void TransformedModule::BreakIncludeCircles()
{
    if (!m_bTransformed || m_bInvalid || !IsPureVarizaz() || !m_Units.front()->IsCppTransform())
        return;
    ModuleTransform& unit = *m_Units.front();
    for (const Str& name : unit.GetUsedClasses().declaredOnly)
        if (m_Dependencies.WouldCloseCircle(name))
            unit.GetModuleIncludes().DeclareInstead(name);
}

void TransformedModule::SaveFiles()
{
    if (!m_bTransformed || m_bInvalid)
        return;
    ResetDependencies();
    OpenOutputFiles();
    SaveModules();
    CloseModules();
    SaveDependencies();
}

void TransformedModule::OpenOutputFiles()
{
    for (const auto& unit : m_Units)
        unit->OpenFiles();
}

void TransformedModule::SaveModules()
{
    for (VUDModule* module : m_Modules)
        module->Save();
}

void TransformedModule::CloseModules()
{
    WriteDecorator();
    for (const auto& unit : m_Units)
        unit->BeginCloseFiles();
    for (const auto& unit : m_Units)
        unit->CloseFiles();
    for (const auto& unit : m_Units)
        unit->EndCloseFiles();
}

void TransformedModule::WriteDecorator()
{
    // Never in the folder of a shared library, even if the class starts there: the program includes this header.
    if (m_bHasDynamicLayer)
        m_Interface.SaveDecoratorAndInterface(m_pLayerStack->GetOutDir() + "/" + m_Name + ".h");
}

void TransformedModule::SetDestDir(const Str& folder)
{
    m_DestDir = folder;
    m_DestBasePath = m_DestDir + m_Name;
}

Str TransformedModule::GetMainDestFilePath() const
{
    return m_pFirstModule->GetDeclFilePath();
}

int TransformedModule::GetLocWritten() const
{
    int lines = 0;
    for (const auto& unit : m_Units)
        lines += unit->GetLocWritten();
    return lines;
}
