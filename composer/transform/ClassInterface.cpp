#include "composer/transform/ClassInterface.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/ClassFile.h"
#include "composer/transform/CodeText.h"
#include "composer/transform/CppFile.h"
#include "composer/transform/DecoratorTransform.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/PLFactory.h"
#include "composer/transform/RefinementChain.h"
#include "composer/transform/Templates.h"
#include "parser/grammar/LookAhead.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDecl.h"

#include <algorithm>

namespace {

constexpr std::string_view kIncludesTag = "<INCLUDES>";

Str IncludeLine(const Str& name)
{
    return "#include \"" + name + ".h\"\n";
}

/// Whether the heads that callers read carry the line directives of their layers.
bool IsPlacingLines()
{
    return !Config::GetInstance()->m_bNoLine;
}

bool NeedsLeadingText(const MethodSignature& signature, const LayerStack& stack)
{
    const std::vector<MethodSignature::Mention>& mentions = signature.GetMentions();
    return std::any_of(mentions.begin(), mentions.end(), [&](const auto& word) { return !stack.HasModule(word.name); });
}

/// A method's callers see the access that its top declaration gives, as in a class composed statically.
AccessTypes GetAccessOfChain(const FuncInfo& origin)
{
    const FuncInfo* top = &origin;
    while (top->GetRefiningFunc())
        top = top->GetRefiningFunc();
    const AccessTypes access = top->GetModule()->GetAccessAsComposed(*top);
    return access == AccessTypes::None ? AccessTypes::Public : access;
}

/// A declaration of a method of that name in a later branch of one of the `count` conditionals around `name`, which
/// the parser does not read; null where there is none.
const Tavik::Token* FindHeadInOtherBranch(const Tavik::Token& name, int count)
{
    int depth = 0;
    bool isOtherBranch = false;
    for (const Tavik::Token* token = name.next(); token && count > 0; token = token->next()) {
        if (token->is_preprocessor()) {
            const int change = ConditionalDepthChange(*token);
            if (change > 0) {
                ++depth;
            } else if (change < 0) {
                // Closing one around the declaration leads back into the branch that holds it.
                isOtherBranch = isOtherBranch && depth > 0;
                count -= depth == 0;
                depth = std::max(depth - 1, 0);
            } else if (depth == 0 && (token->type() == Tavik::TOK_PRE_ELIF || token->type() == Tavik::TOK_PRE_ELSE)) {
                isOtherBranch = true;
            }
            continue;
        }
        const Tavik::Token* before = PrevSignificant(token);
        if (isOtherBranch && token->view() == name.view() && IsKind(NextSignificant(token), Tavik::TOK_OPEN_ROUND) &&
            (IsWord(before) || IsKind(before, Tavik::TOK_STAR, Tavik::TOK_AND, Tavik::TOK_GREATER)) &&
            !IsKind(before, Tavik::TOK_RETURN))
            return token;
    }
    return nullptr;
}

/// The significant words of the head that `name` names, from behind what ends the member in front of it to its body,
/// its semicolon or its initialisers.
std::vector<std::string_view> WordsOfHead(const Tavik::Token& name)
{
    const Tavik::Token* first = &name;
    for (const Tavik::Token* token = PrevSignificant(&name);
         token && !IsDirective(*token) &&
         !IsKind(token, Tavik::TOK_SEMI_COLON, Tavik::TOK_OPEN_CURLY, Tavik::TOK_CLOSE_CURLY, Tavik::TOK_COLON);
         token = PrevSignificant(token))
        first = token;
    const Tavik::Token* open = NextSignificant(&name);
    const Tavik::Token* close = IsKind(open, Tavik::TOK_OPEN_ROUND) ? MatchingBracket(open) : nullptr;
    std::vector<std::string_view> words;
    bool isPastParams = !close;
    for (const Tavik::Token* token = first; token; token = NextSignificant(token)) {
        if (isPastParams &&
            IsKind(token, Tavik::TOK_OPEN_CURLY, Tavik::TOK_SEMI_COLON, Tavik::TOK_COLON, Tavik::TOK_TRY))
            break;
        words.push_back(token->view());
        isPastParams = isPastParams || token == close;
    }
    return words;
}

/// The first directive in the head of the declaration, from its first word to its body.
const Tavik::Token* FindDirectiveInHead(const NodeFuncDecl& decl)
{
    const Tavik::Token* close = decl.Params()->GetBrace()->GetLastToken();
    bool isSuffix = false;
    for (const Tavik::Token* token = decl.GetFirstToken(); token; token = token->next()) {
        if (isSuffix && IsKind(token, Tavik::TOK_OPEN_CURLY, Tavik::TOK_SEMI_COLON, Tavik::TOK_TRY, Tavik::TOK_COLON))
            return nullptr;
        if (IsDirective(*token))
            return token;
        isSuffix = isSuffix || token == close;
    }
    return nullptr;
}

} // namespace

void ClassInterface::AddBaseClass(const char* access, const char* name, const char* spelling)
{
    if (std::none_of(m_Bases.begin(), m_Bases.end(), [&](const Base& base) { return base.spelling == spelling; }))
        m_Bases.push_back({access, m_Class.GetStack().GetModule(name), spelling});
}

Str ClassInterface::AsObject(const char* pointer, bool isConst) const
{
    return isConst ? "static_cast<const class " + m_Name + "*>(" + pointer + ")" : Str(pointer);
}

void ClassInterface::ReportMemberTypesNamed(const MethodDispatch::Slot& slot)
{
    if (!m_MemberTypes) {
        m_MemberTypes.emplace();
        for (const VUDModule* module : m_Class.GetModules()) {
            std::vector<const Tavik::Token*> enumerators;
            for (const Tavik::Token* name : module->FindMemberTypes(&enumerators))
                m_MemberTypes->insert(name->view());
            for (const Tavik::Token* name : enumerators)
                m_Enumerators.insert(name->view());
            for (const Tavik::Token* name : module->FindMacrosInBody())
                m_MemberMacros.insert(name->view());
        }
    }
    for (const MethodSignature::Mention& word : slot.signature.GetMentions()) {
        if (TakesProduct(word) && m_ReportedTypes.insert(word.name.View()).second) {
            ErrorLog::Fail("class " + m_Class.GetName() + " cannot be bound at run time: method " +
                               slot.origin->GetStrName() + " calls the static method " + word.name +
                               " in its head, which takes the product as its first argument, where callers have none "
                               "to pass: give the parameter a default that needs no product",
                           *word.token);
            continue;
        }
        // A type may hold a constant, as `std::array<int, kMax>` does, but no field of an object.
        const bool isValue = word.place != MethodSignature::Mention::kInType;
        const MemberInfo* member = m_Class.GetMember(word.name);
        const bool isConstant = (member && member->IsField() && m_Class.IsStaticMember(word.name)) ||
                                m_Enumerators.count(word.name.View()) != 0;
        const bool isField = member && member->IsField() && (isValue || isConstant);
        const bool isMacro = m_MemberMacros.count(word.name.View()) != 0;
        if (!IsOwnMember(word) ||
            (m_MemberTypes->count(word.name.View()) == 0 && !isField && !isConstant && !isMacro) ||
            !m_ReportedTypes.insert(word.name.View()).second)
            continue;
        Str named = "the type " + word.name + ", which the class defines inside";
        Str advice = "define the type before the class";
        if (isMacro) {
            named = "the macro " + word.name + ", which the class defines inside";
            advice = "define the macro before the class";
        } else if (isConstant) {
            named = "the constant " + word.name + ", which the class defines inside";
            advice = "define the constant before the class";
        } else if (isField) {
            named = "the field " + word.name + ", which the class declares inside";
            advice = word.place == MethodSignature::Mention::kInCondition
                         ? "leave the field out of the noexcept condition"
                         : "leave the field out of the default argument";
        }
        ErrorLog::Fail("class " + m_Class.GetName() + " cannot be bound at run time: method " +
                           slot.origin->GetStrName() + " names " + named +
                           ", where its interface in front of it does not see it: " + advice,
                       *word.token);
    }
}

void ClassInterface::AddInterfaceMethod(const char* line, AccessTypes access)
{
    AddFramedMethod(line, access, Frame());
}

void ClassInterface::AddFramedMethod(const Str& line, AccessTypes access, const Frame& frame)
{
    if (access != AccessTypes::None && access != m_InterfaceAccess) {
        m_InterfaceAccess = access;
        m_InterfaceMethods << ConvertAccessTypeToString(access) << ":\n";
    }
    m_InterfaceMethods << frame.opening << '\t' << line << '\n' << frame.closing;
}

/// Named unqualified or through the class, as `kMax` or `Shape::kMax` in class Shape.
bool ClassInterface::IsOwnMember(const MethodSignature::Mention& word) const
{
    return !word.isQualified || word.scope == m_Name;
}

/// A static method of the class called unqualified or through the class, which the head would call without the product.
bool ClassInterface::TakesProduct(const MethodSignature::Mention& word) const
{
    const MemberInfo* member = m_Class.GetMember(word.name);
    return IsOwnMember(word) && member && member->IsMethod() && m_Class.IsStaticMember(word.name) &&
           m_Class.GetDispatch().IsDispatched(word.name.View()) &&
           IsKind(NextSignificant(word.token), Tavik::TOK_OPEN_ROUND);
}

/// For each token, the directive lines that lead into the branch where it stands, outermost conditional first, each
/// `#if` with the `#elif` and `#else` lines in front of that branch, and how many conditionals are open.
const ClassInterface::OpenConditionals& ClassInterface::ConditionalsIn(const TokenRange& body) const
{
    const auto [known, isNew] = m_Conditionals.try_emplace(body.first);
    OpenConditionals& conditionals = known->second;
    if (!isNew)
        return conditionals;
    std::vector<Str> open;
    conditionals.states.emplace_back();
    for (Tavik::Token& token : body) {
        const int change = ConditionalDepthChange(token);
        if (change < 0 && !open.empty())
            open.pop_back();
        else if (change > 0)
            open.emplace_back();
        if (token.is_preprocessor() && change >= 0 && !open.empty() &&
            (change > 0 || token.type() == Tavik::TOK_PRE_ELIF || token.type() == Tavik::TOK_PRE_ELSE))
            open.back() << TextOf({&token, EndOfDirective(token)}).Trim() << '\n';
        if (token.is_preprocessor()) {
            Str lines;
            for (const Str& conditional : open)
                lines << conditional;
            conditionals.states.emplace_back(lines, static_cast<int>(open.size()));
        }
        conditionals.stateAt.emplace(&token, conditionals.states.size() - 1);
    }
    return conditionals;
}

std::optional<ClassInterface::Frame> ClassInterface::FrameHead(const MethodDispatch::Slot& slot) const
{
    const Str refused = "class " + m_Class.GetName() + " cannot be bound at run time: the head of " +
                        slot.origin->GetStrName() + " in layer ";
    for (const FuncInfo* func = slot.origin; func; func = func->GetRefiningFunc())
        if (const Tavik::Token* directive = FindDirectiveInHead(*func->GetDecl())) {
            ErrorLog::Fail(refused + func->GetModule()->GetLayer().GetLayerName() +
                               " holds a directive, which the interface that copies the head cannot keep: write the "
                               "head without it",
                           *directive);
            return std::nullopt;
        }
    const NodeFuncDecl& decl = *slot.origin->GetDecl();
    const Str layer = slot.origin->GetModule()->GetLayer().GetLayerName();
    const Tavik::Token& name = *decl.GetNameNode()->GetFirstToken();
    const Tavik::Token* first = decl.GetFirstToken();
    const OpenConditionals& conditionals = ConditionalsIn(decl.GetClass()->Body()->GetTokens());
    const auto state = conditionals.stateAt.find(first);
    auto [opening, count] =
        state == conditionals.stateAt.end() ? std::pair<Str, int>() : conditionals.states[state->second];
    Frame frame{opening, Str()};
    if (const Tavik::Token* other = FindHeadInOtherBranch(name, count)) {
        if (WordsOfHead(*other) != WordsOfHead(name)) {
            ErrorLog::Fail(refused + layer +
                               " stands in a branch of a conditional whose other branch declares it otherwise, where "
                               "the interface would declare only the first: declare the method once, outside the "
                               "conditional",
                           *other);
            return std::nullopt;
        }
        // Written alike in each branch, as a method with a body of its own in each: the interface declares it once.
        frame.opening = Str();
        count = 0;
    }
    if (count > 0 && slot.signature.IsStatic()) {
        ErrorLog::Fail(refused + layer +
                           " stands under a conditional, which the product class that forwards the static method "
                           "does not keep: declare it outside the conditional",
                       name);
        return std::nullopt;
    }
    for (int i = 0; i < count; ++i)
        frame.closing << "#endif\n";
    if (const Tavik::Location place = name.location(); place.valid() && IsPlacingLines())
        frame.opening << LineDirective(name.first_line(), place.filename().name()) << '\n';
    return frame;
}

void ClassInterface::AddSlot(const MethodDispatch::Slot& slot)
{
    WarnOfOverloadOfOtherUnit(slot);
    AddToSlots(slot);
    ReportMemberTypesNamed(slot);
    const std::optional<Frame> frame = FrameHead(slot);
    if (!frame)
        return;
    const MethodSignature& signature = slot.signature;
    const Str arguments = "(" + signature.GetArguments() + "); }";
    const AccessTypes access = GetAccessOfChain(*slot.origin);
    if (signature.IsStatic()) {
        AddFramedMethod("static " + signature.Declare(slot.name, "<LAYER_INTERFACE_NAME>& __spl", IsPlacingLines()) +
                            " { return __spl." + GetStaticForwardName(slot) + arguments,
                        access, *frame);
        return;
    }
    AddForwarder(slot.name, signature, access, *frame);
    Str returnType;
    const Str fallback = FindFallback(slot, returnType);
    if (fallback.IsEmpty())
        return;
    // An inherited `const char* Name()` under the class's `int Name()` is no version of it: only a `super` call in
    // the lowest layer could reach it, which the compiler refuses. So the bottom leaves the slot to the interface.
    if (!returnType.IsEmpty() && returnType != signature.GetReturnType())
        return;
    m_FallbackMethods << frame->opening << '\t' << signature.Declare(slot.name) << " override { return "
                      << AsObject("final", signature.IsConst()) << "->" << fallback << "(" << signature.GetArguments()
                      << "); }\n"
                      << frame->closing;
}

namespace {

Str UnitOf(const MethodDispatch::Slot& slot)
{
    return slot.origin->GetModule()->GetLayer().GetBindingName();
}

} // namespace

/// Callers choose among the interface's overloads whichever units are on, so one that a unit adds takes the calls that
/// it fits best also in a product without that unit, where they throw.
void ClassInterface::WarnOfOverloadOfOtherUnit(const MethodDispatch::Slot& slot) const
{
    if (slot.name != slot.writtenName->c_str())
        return;
    const auto named = m_SlotsByName.find(slot.name);
    if (named == m_SlotsByName.end())
        return;
    const Str unit = UnitOf(slot);
    for (const MethodDispatch::Slot* other : named->second) {
        if (UnitOf(*other) == unit)
            continue;
        const bool isAdded = unit != "base";
        const MethodDispatch::Slot& added = isAdded ? slot : *other;
        const MethodDispatch::Slot& kept = isAdded ? *other : slot;
        const Str message = "method " + added.signature.Describe(m_Name + "::" + added.name) + " of unit " +
                            UnitOf(added) + " overloads " + kept.signature.Describe(m_Name + "::" + kept.name) +
                            " of unit " + UnitOf(kept) + ", and the interface holds both: a product without unit " +
                            UnitOf(added) + " still picks it for the calls that it fits best, and they throw";
        if (const NodeFuncDecl* decl = added.origin->GetDecl())
            ErrorLog::OnWarning(message, *decl->GetNameNode()->GetFirstToken());
        else
            ErrorLog::OnWarning(message);
        return;
    }
}

void ClassInterface::AddToSlots(const MethodDispatch::Slot& slot)
{
    m_Slots.push_back(&slot);
    m_SlotsByName[slot.name].push_back(&slot);
}

void ClassInterface::AddDeletedMethods()
{
    for (const MethodDispatch::Slot& slot : m_Class.GetDispatch().GetDeletedMethods()) {
        AddToSlots(slot);
        ReportMemberTypesNamed(slot);
        const std::optional<Frame> frame = FrameHead(slot);
        if (!frame)
            continue;
        const MethodSignature& signature = slot.signature;
        AddFramedMethod(signature.IsStatic()
                            ? "static " + signature.Declare(slot.name, "<LAYER_INTERFACE_NAME>& __spl") + " = delete;"
                            : signature.Declare(slot.name) + " = delete;",
                        GetAccessOfChain(*slot.origin), *frame);
    }
}

void ClassInterface::AddForwarder(const Str& name, const MethodSignature& signature, AccessTypes access,
                                  const Frame& frame)
{
    AddFramedMethod("virtual " + signature.Declare(name, Str(), IsPlacingLines()) + " { return GetSuper_" + m_Name +
                        "(\"" + m_Name + "::" + name + "\")->" + name + "(" + signature.GetArguments() + "); }",
                    access, frame);
}

/// The slot below, or else the version that the class inherits, whose return type is given then; empty when there is
/// neither.
Str ClassInterface::FindFallback(const MethodDispatch::Slot& slot, Str& inheritedReturnType) const
{
    if (slot.below)
        return slot.below->name;
    const FuncInfo* inherited = m_Class.FindInheritedMethod(slot.writtenName, *slot.origin);
    if (!inherited)
        return {};
    if (const NodeFuncDecl* decl = inherited->GetDecl())
        inheritedReturnType = MethodSignature(*decl).GetReturnType();
    TransformedModule& owner = *inherited->GetModule()->GetTransformedClass();
    const bool isCallable = owner.HasDynamicLayer()
                                ? owner.GetDispatch().Find(*inherited) != nullptr
                                : !IsPlaceholder(*inherited) && inherited->GetAccessType() != AccessTypes::Private;
    return isCallable ? owner.GetOrigClassName() + "::" + slot.writtenName->c_str() : Str();
}

namespace {

/// The name of a field declared `unsigned m_Flag : 1;`, or null for any other field.
const Tavik::Token* FindBitFieldName(const MemberVarInfo& field)
{
    const Tavik::Token* name = field.GetNameToken();
    return IsKind(NextSignificant(name), Tavik::TOK_COLON) ? name : nullptr;
}

} // namespace

bool ClassInterface::HoldsByReference(const MemberVarInfo& field, const TransformedModule& base)
{
    const char* name = field.GetName()->c_str();
    return !base.HasDynamicLayer() && field.GetAccessType() != AccessTypes::Private && !field.GetType()->IsStatic() &&
           m_Class.GetDispatch().IsMentioned(name) && m_Class.FindMemberOwner(name) == &base;
}

/// Every role has a copy of each single-unit base, but only that of the whole object counts. So the roles get its
/// fields by reference, and none of its pure methods may leave them abstract.
void ClassInterface::AddInheritedMembers()
{
    for (TransformedModule* base : m_Class.GetLineage()) {
        if (base->HasDynamicLayer())
            continue;
        for (const VUDModule* module : base->GetModules()) {
            for (const MemberVarInfo* field : module->GetFields()) {
                const char* name = field->GetName()->c_str();
                if (!HoldsByReference(*field, *base))
                    continue;
                if (const Tavik::Token* bitField = FindBitFieldName(*field)) {
                    ErrorLog::Fail("class " + m_Class.GetName() +
                                       " cannot be bound at run time: the parts of its units "
                                       "reach the field " +
                                       name + " of its base " + base->GetName() +
                                       " by reference, which a bit-field cannot be: make it a plain field, or reach it "
                                       "through methods of " +
                                       base->GetName(),
                                   *bitField);
                    continue;
                }
                m_DecoratorMembers << "\tdecltype(final->" << name << ")& " << name << " = final->" << name << ";\n";
            }
            for (const ModuleMethod& method : module->GetMethods()) {
                const FuncInfo& func = *method.info;
                if (func.IsAbstract() && !func.IsDestructor() &&
                    !m_Class.GetMethodTable().FindTop(func.GetName(), func) &&
                    m_Class.FindInheritedMethod(func.GetName(), func) == &func)
                    AddForwarder(func.GetName()->c_str(), MethodSignature(*func.GetDecl()), GetAccessOfChain(func));
            }
        }
    }
}

bool ClassInterface::TakesLeadingText(const ModuleTransform& unit) const
{
    return !unit.IsLinkDynamic() || std::any_of(m_Slots.begin(), m_Slots.end(), [&](const MethodDispatch::Slot* slot) {
        return unit.GetModuleForMethod(*slot->origin) && NeedsLeadingText(slot->signature, m_Class.GetStack());
    });
}

void ClassInterface::WriteLeadingText(OutFile& file) const
{
    const Str symbol = CppFile::CreateIfDef(m_Name + "__leading");
    file.GetStream() << "#ifndef " << symbol << "#define " << symbol;
    for (const VUDModule* module : m_Class.GetModules())
        if (TakesLeadingText(*module->GetTransformationModule()))
            module->InitDeclFile(file);
    file.GetStream() << "#endif\n";
}

void ClassInterface::DeclareStaticMethodTypes(ClassFile& product) const
{
    bool needsLeadingText = false;
    for (const MethodDispatch::Slot* slot : m_Slots) {
        if (!slot->signature.IsStatic())
            continue;
        needsLeadingText = needsLeadingText || NeedsLeadingText(slot->signature, m_Class.GetStack());
        for (const MethodSignature::Mention& word : slot->signature.GetMentions()) {
            const TransformedModule* named = m_Class.GetStack().GetModule(word.name);
            if (named && named->HoldsClass() && (word.isBehindPointer || named->HasDynamicLayer()))
                product.AddForward(word.name);
            else if (named)
                product.AddInclude(word.name);
        }
    }
    if (needsLeadingText)
        product.AddLeadingText(*this);
}

void ClassInterface::GetIncludedClasses(std::vector<Str>& names) const
{
    for (const Base& base : m_Bases)
        names.push_back(base.composedClass->GetName());
    for (const MethodDispatch::Slot* slot : m_Slots)
        for (const MethodSignature::Mention& word : slot->signature.GetMentions())
            if (!word.isBehindPointer)
                names.push_back(word.name);
    const StringArray& headers = m_Includes.GetHeaderIncludes();
    names.insert(names.end(), headers.begin(), headers.end());
}

/// Callers hold the interface, so it takes the attributes of the class's head, `alignas(32)` or `[[nodiscard]]`.
Str ClassInterface::GetHeadAttributes() const
{
    const NodeClassDef& head = *m_Class.GetFirstModule().GetMainClass();
    const Tavik::Token* name = head.GetNameNode()->GetFirstToken();
    Str attributes;
    for (Tavik::Token* token = NextSignificant(head.Decl()->GetFirstToken()); token && token != name;
         token = NextSignificant(token)) {
        if (Tavik::Token* last = EndOfAttribute(token)) {
            attributes << CodeOf({token, last}) << ' ';
            token = last;
        }
    }
    return attributes;
}

/// Of a shared library only what its signatures name; and never the factory, which includes the roles.
void ClassInterface::FindIncludes()
{
    LayerStack& stack = m_Class.GetStack();
    UsedClasses used;
    for (const MethodDispatch::Slot* slot : m_Slots)
        for (const MethodSignature::Mention& word : slot->signature.GetMentions())
            if (stack.IsOtherModuleName(word.name, m_Name))
                (word.isBehindPointer ? used.forward : used.full).Add(word.name);
    m_Includes.InitIncludesAndForwards(used, stack);
    m_Class.GetIncludesAndForwards(m_Includes);

    StringArray& headers = m_Includes.GetHeaderIncludes();
    const auto factory = std::find(headers.begin(), headers.end(), PLFactory::kClassName);
    if (factory != headers.end())
        headers.RemoveAt(static_cast<int>(factory - headers.begin()));
}

Str ClassInterface::CreateInterface()
{
    AddInheritedMembers();
    AddDeletedMethods();
    const Str product = LayerInterface::LayerInterfaceName();
    Str includes = IncludeLine(product);
    Str bases;
    Str initializers;
    for (const Base& base : m_Bases) {
        includes << IncludeLine(base.composedClass->GetName());
        bases = JoinLists(bases, base.access + " " + base.spelling);
        if (base.composedClass->IsDynAccessed())
            initializers << base.spelling << (base.composedClass->HasDynamicLayer() ? "(__spl, part), " : "(__spl), ");
    }

    Str text = Templates::GetInstance()->GetTemplate("DelegationInterface");
    if (m_Class.DerivesFromBoundClass()) {
        text.Replace("//<IF_BASE>", "").Replace("<BASE_NAME>", m_Class.GetBaseClasses().front()->GetName());
    } else {
        text.Replace("//<IF_!BASE>", "");
        includes << IncludeLine("Class");
        bases = JoinLists(bases, "public Class");
    }
    const bool storesObjects = m_Class.GetStack().GetEquation().HasRuntimeAdapt();
    return text.Replace("<IF_STORE_OBJECTS>", storesObjects ? "" : "//<IF_STORE_OBJECTS>")
        .Replace("<CLASS_ATTRIBUTES>", GetHeadAttributes())
        .Replace("<CLASS_NAME>", m_Name)
        .Replace("<BASE_CLASSES>", ": " + bases)
        .Replace("<BASE_INITIALIZERS>", initializers)
        .Replace("<INCLUDES>", includes << kIncludesTag)
        .Replace("<INTERFACE_NAME>", m_Name)
        .Replace("<INTERFACE_METHODS>",
                 Str(m_InterfaceMethods).Replace("<" + Str(LayerInterface::kMetaVar) + ">", product))
        .Replace("<LAYER_INTERFACE_NAME>", product)
        .Replace("<DECORATOR_NAME>", DecoratorTransform::GetDecoratorName(m_Name))
        .Replace("<DECORATOR_METHODS>", m_DecoratorMembers)
        .Replace("<FALLBACK_METHODS>", m_FallbackMethods);
}

void ClassInterface::SaveDecoratorAndInterface(const Str& path)
{
    const Str text = CreateInterface();
    const size_t tag = std::min(text.View().find(kIncludesTag), text.GetLength());
    FindIncludes();

    OutFile file(path, "class " + m_Name);
    CppFile frame(file);
    frame.BeginGuard();
    file.SaveString(text.Left(tag));
    WriteLeadingText(file);
    m_Includes.WriteHeaderIncludes(file);
    file.SaveString(text.View().substr(std::min(tag + kIncludesTag.size(), text.GetLength())));
    frame.EndGuard();
}
