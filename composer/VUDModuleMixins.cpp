// Mixin expansion. `class Stack : mixin Counter` inherits nothing: each module of Counter is parsed once more under
// the name Stack and put below the naming module, where it is composed like any other.

#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/ModuleTransform.h"
#include "parser/grammar/LookAhead.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeTemplateDef.h"

#include <algorithm>
#include <utility>

void VUDModule::SetIsMixin(const char* mixinName)
{
    m_bMixin = true;
    m_MixinName = mixinName;
}

void VUDModule::TokenReplace::OnToken(Tavik::Token& token)
{
    if (IsWord(&token) && token.view() == m_From) {
        token.text(m_To.c_str());
        m_Renamed.push_back(&token);
    }
}

/// The text in front of a mixin's class declares what goes with the mixin, such as an alias for a pointer to it or a
/// macro that makes one, which each class that takes it in would declare anew for itself: its names stay as written.
/// The class and the definitions of its members after it take the name of the class that takes the mixin in.
void VUDModule::KeepMixinNameInFrontOfClass()
{
    const Tavik::Token* classStart = m_pMainClass->Decl()->GetFirstToken();
    for (Tavik::Token* token = GetFirstToken(); token && token != classStart; token = token->next())
        if (std::find(m_RenamedWords.begin(), m_RenamedWords.end(), token) != m_RenamedWords.end())
            token->text(m_MixinName.c_str());
    m_RenamedWords.clear();
}

/// Each `mixin` of the head names one class and stands alone in its entry, as the parse would otherwise take the
/// word for an access word, or the rest of the entry for the mixin's, and drop it with the mixin.
bool VUDModule::HasWellFormedMixins() const
{
    if (!m_pMainClass || !IsCppModule())
        return true;
    const Tavik::Token* open = m_pMainClass->Body()->GetFirstToken();
    for (Tavik::Token* token = m_pMainClass->GetNameNode()->GetLastToken(); token && token != open;
         token = token->next()) {
        if (!token->is(Tavik::TOK_MIXIN) || !token->is_code())
            continue;
        const WrittenName name = ReadName(NextSignificant(token));
        const Tavik::Token* after = name ? NextSignificant(name.end) : nullptr;
        if (name && (after == open || IsKind(after, Tavik::TOK_COMMA)))
            continue;
        ErrorLog::Fail(name ? "a comma is missing after mixin " + CodeOf({name.first, name.end}) +
                                  ", which would take the rest of its entry along"
                            : Str("mixin takes a class name and no access word: write mixin Name"),
                       *token);
        return false;
    }
    return true;
}

bool VUDModule::ProcessMixins()
{
    if (!HasWellFormedMixins())
        return false;
    const bool startsChain = !m_pRefinedModule;
    // The class takes the template header of its head, which the first mixin applied below this module replaces.
    const VUDModule* head = startsChain ? this : m_pTransformation->GetHeadModule();
    const NodeTemplateDef* header =
        head && head->GetMainClass() ? head->GetMainClass()->Decl()->GetTemplDef() : nullptr;
    // From the last to the first, so that the mixin named first ends up nearest to this module.
    const std::vector<NodeBaseClass*> bases = GetBases();
    for (auto base = bases.rbegin(); base != bases.rend(); ++base) {
        if ((*base)->GetAccessType() != AccessTypes::Mixin)
            continue;
        // A mixin named twice is applied where it is named first.
        const Str name = (*base)->GetID()->AsString();
        const bool isNamedBefore = std::any_of(bases.begin(), base.base() - 1, [&](const NodeBaseClass* other) {
            return other->GetAccessType() == AccessTypes::Mixin && other->GetID()->AsString() == name;
        });
        if (!isNamedBefore && !AddMixinClass(**base, header))
            return false;
        KeepHeadComments(); // the copy's head is written, and this one loses the mixin's tokens
        m_pMainClass->GetBaseClassDecl()->DeleteBase(**base);
    }

    // The head that gets written is now that of a copy.
    if (startsChain && m_pRefinedModule && m_pMainClass->Decl()->GetTemplDef()) {
        NodeClassDecl& head = *m_pTransformation->GetHeadModule()->GetMainClass()->Decl();
        if (!head.GetTemplDef())
            head.CopyTemplDef(*m_pMainClass->Decl()->GetTemplDef());
    }
    return true;
}

bool VUDModule::AddMixinClass(NodeBaseClass& base, const NodeTemplateDef* header)
{
    const Str name = base.GetID()->AsString();
    const TransformedModule* mixin = m_pLayer->GetStack().GetModule(name);
    if (!mixin)
        return FailMixinNotFound(base);
    if (const Str cycle = FindMixinCycle(name); !cycle.IsEmpty()) {
        ErrorLog::Fail("mixin cycle: " + cycle, *base.GetFirstToken());
        return false;
    }
    if (!m_pTransformedModule->AddMixin(name))
        return true;

    // The copies in the mixin's own chain are passed over: a copy expands the mixins it names by itself.
    const VUDModule* mixinHead = nullptr;
    std::vector<const VUDModule*> copies;
    for (VUDModule* source : mixin->GetModules()) {
        if (source->IsMixin())
            continue;
        const VUDModule* copy = AddMixinRefinement(*source);
        if (!copy)
            return false;
        copies.push_back(copy);
        if (!mixinHead && copy->GetMainClass())
            mixinHead = copy;
    }
    if (!mixinHead) { // its text would stand beside the class under the class's name
        ErrorLog::Fail("mixin class '" + name + "' of class '" + GetPrintName() +
                           "' holds no class that vesk reads (a union, say, or a class written with digraphs)",
                       *base.GetFirstToken());
        return false;
    }
    if (IsOnlyRefinedBelow())
        return FailMixinNotFound(base);
    return HasTemplateParamsOf(*mixinHead, header, base) && DefinesNoMemberAfterClass(copies, header, *mixinHead);
}

bool VUDModule::FailMixinNotFound(const NodeBaseClass& base) const
{
    for (const Layer* layer : m_pLayer->GetStack())
        if (const auto [header, source] = layer->FindPlainHeader(base.GetID()->AsString()); !header.IsEmpty()) {
            ErrorLog::Fail("mixin class '" + base.GetID()->AsString() + "' of class '" + GetPrintName() +
                               "' cannot be taken in: " + header + " " + Layer::DescribePlainHeader(header, source),
                           *base.GetFirstToken());
            return false;
        }
    ErrorLog::Fail("mixin class '" + base.GetID()->AsString() + "' of class '" + GetPrintName() + "' not found",
                   *base.GetFirstToken());
    return false;
}

/// Whether the lowest class of the chain is the copy of a refinement, with no text below it: the mixins applied so far
/// refine a class that no layer defines. A later mixin cannot help, as the mixins are applied from the last named up.
bool VUDModule::IsOnlyRefinedBelow() const
{
    const std::vector<VUDModule*>& modules = m_pTransformedModule->GetModules();
    const auto first =
        std::find_if(modules.begin(), modules.end(), [](const VUDModule* module) { return module->GetMainClass(); });
    return first != modules.end() && (*first)->IsMixin() && (*first)->IsRefinement() &&
           std::none_of(modules.begin(), first, [](const VUDModule* module) { return module->HoldsCode(); });
}

/// The bodies of a mixin's modules use the names of its template parameters, which the class must give them. A
/// template class may take in a mixin that is none.
bool VUDModule::HasTemplateParamsOf(const VUDModule& mixinHead, const NodeTemplateDef* header,
                                    const NodeBaseClass& base) const
{
    const NodeTemplateDef* mixinHeader = mixinHead.GetMainClass()->Decl()->GetTemplDef();
    if (!mixinHeader)
        return true;
    const Str names = mixinHeader->GetParamNames();
    const Str own = header ? header->GetParamNames() : Str();
    const Str mixin = base.GetID()->AsString();
    // The mixin's header replaces that of a class that it is taken in by, which must say the same, or the same but
    // for the defaults, which it then takes from the mixin.
    const bool replacesHeader = header && header == m_pMainClass->Decl()->GetTemplDef();
    const bool saysTheSame = !replacesHeader || header->GetSpelling() == mixinHeader->GetSpelling() ||
                             (!header->HasDefault() && header->GetSpelling() == mixinHeader->GetSpelling(false));
    if (own == names && !saysTheSame) {
        ErrorLog::Fail("class " + GetPrintName() + " takes in the mixin " + mixin + ", whose template header " +
                           CodeOf(mixinHeader->GetTokens()) + " the composed class bears, but its own says " +
                           CodeOf(header->GetTokens()) + ": write the same header for both",
                       *header->GetFirstToken());
        return false;
    }
    if (own == names)
        return true;
    ErrorLog::Fail(header
                       ? "the template parameters of class " + GetPrintName() + " must have the names that its mixin " +
                             mixin + " gives them: " + names + ", not " + own
                       : "class " + GetPrintName() + " takes in the mixin " + mixin +
                             ", a class template with the parameters " + names + ", but is no class template itself",
                   *base.GetFirstToken());
    return false;
}

/// The members of a class template are templates, which a definition after the class of a mixin that is none does not
/// say it is: the copy would define a member of no class.
bool VUDModule::DefinesNoMemberAfterClass(const std::vector<const VUDModule*>& copies, const NodeTemplateDef* header,
                                          const VUDModule& mixinHead) const
{
    if (!header || mixinHead.GetMainClass()->Decl()->GetTemplDef())
        return true;
    for (const VUDModule* copy : copies)
        if (const Tavik::Token* member = copy->FindMemberDefinedAfterClass()) {
            ErrorLog::Fail("the class template " + GetPrintName() + " takes in the mixin " + copy->GetMixinName() +
                               ", which is no template and defines a member after its class, where only a "
                               "template can define a member of a class template: define it in the class " +
                               copy->GetMixinName(),
                           *member);
            return false;
        }
    return true;
}

/// The classes that lead from the mixin back to itself, or the empty text.
Str VUDModule::FindMixinCycle(const Str& mixinName) const
{
    Str cycle = mixinName;
    for (const VUDModule* user = this; user; user = user->m_pMixinUser) {
        const Str& name = user->m_bMixin ? user->m_MixinName : user->GetName();
        cycle = name + " -> " + cycle;
        if (name == mixinName)
            return cycle;
    }
    return {};
}

/// Within a unit the copy belongs to the layer of its source, whose guard and name it takes; a unit bound at run time
/// takes a static mixin into its own layer. A layer bound at run time cannot lend its code to another unit.
const VUDModule* VUDModule::AddMixinRefinement(VUDModule& source)
{
    const bool isSameUnit = source.GetBindingUnitName() == GetBindingUnitName();
    if (!isSameUnit && source.GetLayer().ComposeDynamic()) {
        ErrorLog::Fail("class " + GetName() + " cannot take in the mixin " + source.GetName() + " of layer " +
                           source.GetLayer().GetLayerName() + ", which is bound at run time in another unit",
                       GetFilePath());
        return nullptr;
    }
    auto module = std::make_unique<Module>(source.GetModule());
    module->SetName(GetName());
    VUDModule& copy = *(isSameUnit ? source.m_pLayer : m_pLayer)->CreateModule(*module);
    copy.m_pOwnModule = std::move(module);
    copy.m_pMixinUser = this;
    copy.SetIsMixin(source.GetName());
    source.SetIsMixinSource();
    if (!m_pTransformedModule->InsertAbove(*this, copy) || !m_pTransformation->InsertAbove(*this, copy) ||
        !copy.Parse())
        return nullptr;
    if (const Tavik::Token* definition = copy.FindDefinitionAroundClass();
        definition && !std::exchange(source.m_bCopiesReported, true))
        ErrorLog::OnWarning("every class that takes in the mixin " + source.GetName() +
                                " gets a copy of the text around its class, and so of this definition: move it to a "
                                "file of its own",
                            *definition);
    return &copy;
}
