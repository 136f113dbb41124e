#include "composer/transform/ProductWiring.h"

#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/CodeText.h"
#include "composer/transform/DecoratorTransform.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/ModuleTransform.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>

using namespace Tavik;

namespace {

/// Puts the text in front of `next`, one of the constructor's initialisers; with null, behind them all.
void InsertInitializer(NodeFuncDef& def, const Initializer* next, const Str& text)
{
    if (next)
        InsertBefore(*next->tokens.first, text + ", ");
    else
        InsertBefore(*def.Body()->GetFirstToken(), (def.Init() ? ", " : ": ") + text + " ");
}

Str InitializeDecorator(const TransformedModule& composedClass)
{
    return DecoratorTransform::GetDecoratorName(composedClass.GetName()) + "(__pFinal, __spl)";
}

} // namespace

void ProductWiring::Apply()
{
    for (const VUDModule* module : m_Unit.GetModules())
        for (const MemberVarInfo* field : module->GetFields())
            WireField(*field);
    for (const ModuleMethod* constructor : m_Unit.GetConstructors())
        WireConstructor(*constructor);
    if (NeedsDefaultCtor())
        AddDefaultCtor();
    if (!m_Class.HasDynamicLayer())
        AddCopyCtors();
}

/// For the constructors that do not name the field: `B b;`, `B b{1};`, `B b = {1};` and `B b = B(1);` get the product
/// where they are.
void ProductWiring::WireField(const MemberVarInfo& field) const
{
    const TransformedModule* held = m_Class.GetHeldClass(field);
    if (!held || !held->IsDynAccessed())
        return;
    const TokenRange rest = FindRestOfField(field);
    Token* open = IsKind(rest.first, TOK_ASSIGN) ? NextSignificant(rest.first) : rest.first;
    if (HasText(open, held->GetName().View()))
        open = NextSignificant(open);

    // `B b = {};` takes the product as `B b{GetSPL()};`, as the constructor that takes it is explicit.
    if (IsKind(rest.first, TOK_ASSIGN) && open == NextSignificant(rest.first) && IsKind(open, TOK_OPEN_CURLY))
        RemoveToken(*rest.first);
    if (IsKind(open, TOK_OPEN_CURLY, TOK_OPEN_ROUND))
        PrependToList(*open, "GetSPL()");
    else if (rest && rest.first == rest.last && held->HasDefaultConstructor())
        InsertBefore(*rest.last, "{GetSPL()}");
}

void ProductWiring::WireConstructor(const ModuleMethod& constructor) const
{
    for (NodeFuncDecl* decl : constructor.decls)
        if (decl->IsDefaulted() && decl->Params()->GetCount() == 0)
            decl->DefineAsEmpty();

    for (NodeFuncDef* def : constructor.GetDefinitions()) {
        if (m_Class.HasDynamicLayer())
            WireRoleConstructor(*def);
        else
            WirePlainConstructor(*def);
    }
}

void ProductWiring::WireRoleConstructor(NodeFuncDef& def) const
{
    for (const Initializer& entry : InitializersOf(&def)) {
        const TransformedModule* named = m_Class.GetStack().GetModule(entry.Word()->text());
        if (named == &m_Class && entry.arguments) {
            entry.name.first->text(m_Unit.GetClassName().c_str());
            PrependToList(*entry.arguments.first, "__pFinal, __spl");
            return;
        }
        // The whole object has constructed its bases.
        if (named && NextSignificant(entry.arguments.first) == entry.arguments.last)
            def.Init()->RemoveInitializer(entry);
    }

    const std::vector<Initializer> entries = InitializersOf(&def);
    const auto firstField = std::find_if(entries.begin(), entries.end(), [&](const Initializer& entry) {
        return m_Class.GetMember(CodeOf(entry.name));
    });
    InsertInitializer(def, firstField == entries.end() ? nullptr : &*firstField, InitializeDecorator(m_Class));
}

void ProductWiring::WirePlainConstructor(NodeFuncDef& def) const
{
    Str product = "__spl";
    if (IsCopyOrMove(*def.GetDecl(), m_Class.GetOrigClassName())) {
        NameParameters(def);
        product = def.Params()->GetParamNames("") + ".GetSPL()";
    }

    const std::vector<Initializer> entries = InitializersOf(&def);
    const Initializer* firstField = nullptr;
    for (const Initializer& entry : entries) {
        const TransformedModule* named = m_Class.GetStack().GetModule(entry.Word()->text());
        if (m_Class.GetMember(CodeOf(entry.name)))
            firstField = firstField ? firstField : &entry;
        else if (named && named->IsDynAccessed() && entry.arguments)
            PrependToList(*entry.arguments.first, product);
        if (named == &m_Class)
            return; // it delegates
    }
    InsertInitializer(def, firstField, JoinLists(InitializeBases(&def, product), "__SPL_PTR(&" + product + ")"));
}

Str ProductWiring::InitializeBases(const NodeFuncDef* def, const Str& product) const
{
    const std::vector<Initializer> entries = InitializersOf(def);
    Str text;
    for (const NodeBaseClass* base : m_Unit.GetHeadModule()->GetBases()) {
        const Str name = base->GetID()->AsString();
        const TransformedModule* composedBase = m_Class.GetStack().GetModule(name);
        const auto namesBase = [&](const Initializer& entry) { return HasText(entry.name.first, name.View()); };
        if (composedBase && composedBase->IsDynAccessed() && std::none_of(entries.begin(), entries.end(), namesBase))
            text = JoinLists(text, base->AsString() + "(" + product + ")");
    }
    return text;
}

/// A class whose constructors all take arguments gets none, or those would be skipped without a word.
bool ProductWiring::NeedsDefaultCtor() const
{
    const std::vector<const ModuleMethod*>& own = m_Unit.GetConstructors();
    return m_Class.HasDefaultConstructor() && std::none_of(own.begin(), own.end(), [](const ModuleMethod* method) {
               return TakesNoArguments(*method->decls.front());
           });
}

void ProductWiring::AddDefaultCtor() const
{
    const Str initializers = m_Class.HasDynamicLayer()
                                 ? InitializeDecorator(m_Class)
                                 : JoinLists(InitializeBases(nullptr, "__spl"), "__SPL_PTR(&__spl)");
    AddMember("explicit " + m_Unit.GetHeadModule()->GetClassName() + "(" + m_Class.GetProductParams() +
              ") : " + initializers + " {}");
}

/// The transforms put the product in front of any arguments, those of a copy included. As templates these two do no
/// harm in a class that cannot be copied.
void ProductWiring::AddCopyCtors() const
{
    const Str& name = m_Class.GetOrigClassName();
    const Str head =
        "template <class Self__ = " + name + "> " + name + "(" + LayerInterface::LayerInterfaceName() + "&, ";
    AddMember(head + "const " + name + "& other) : " + name + "(static_cast<const Self__&>(other)) {}");
    AddMember(head + name + "&& other) : " + name + "(static_cast<Self__&&>(other)) {}");
}

/// At the end of the class, where its access word affects nothing else.
void ProductWiring::AddMember(const Str& text) const
{
    InsertBefore(*m_Unit.GetTailModule()->GetMainClass()->Body()->GetLastToken(), "\npublic: " + text + "\n");
}
