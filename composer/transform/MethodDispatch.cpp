/*
 * Decides which methods of a class with a dynamic layer are called through the interface, and
 * assigns their versions to slots there. The constructor does the whole job: it notes who uses
 * which name, groups the versions of each method into chains from the lowest to the topmost, and
 * drops the chains that cannot be forwarded. Only when all dispatched names are known does it
 * build slots for the rest. Find afterwards answers from the finished table.
 */
#include "composer/transform/MethodDispatch.h"

#include "composer/ErrorLog.h"
#include "composer/LayerStack.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/LayerDecorator.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/RefinementChain.h"
#include "parser/tree/NodeFuncDef.h"

#include <algorithm>

using namespace Tavik;

namespace {

/// Why the interface cannot forward calls of the function; null when it can.
const char* WhyNotForwarded(const FuncInfo& func)
{
    const NodeFuncDecl& decl = *func.GetDecl();
    // The range ends at the name, so a `constexpr` in the parameters or the body does not count.
    const TokenRange beforeName{decl.GetFirstToken(), decl.GetNameNode()->GetFirstToken()};
    const TokenRange name = decl.GetNameTokens();
    if (decl.IsTemplate())
        return "it is a template";
    if (decl.IsDeleted() || decl.IsDefaulted())
        return "it is deleted or defaulted";
    if (decl.FindInSuffix("&") || decl.FindInSuffix("&&"))
        return "it is for lvalues or rvalues only";
    if (decl.FindInSuffix("volatile"))
        return "it is volatile";
    if (Mentions(beforeName, "constexpr") || Mentions(beforeName, "consteval"))
        return "it is constexpr";
    if (DeducesReturnType(decl))
        return "its return type is deduced, which a virtual function's cannot be";
    if (Mentions(name, "new") || Mentions(name, "delete"))
        return "it is an operator new or delete";
    if (TakesCVarargs(decl))
        return "it takes any arguments, which it cannot hand on";
    return nullptr;
}

/// What the function returns, written in front of its name or behind the arrow.
Str ReturnTypeOf(const NodeFuncDecl& decl)
{
    // For `auto f() -> int` this gives `int`, not the `auto` in front of the name.
    const TokenRange trailing = decl.GetSuffix().returnType;
    return trailing ? CodeOf(trailing).Trim() : MethodSignature(decl).GetReturnType();
}

// A chain climbs by refinement, but the units need not climb with it. If the lower version's unit
// has stack index 3 and the higher version's has 1, the step goes down; within one unit it never
// does.
bool StepsDown(const FuncInfo& lower, const FuncInfo& higher)
{
    return higher.GetModule()->GetLayer().GetDecorator()->IsBelow(*lower.GetModule()->GetLayer().GetDecorator());
}

} // namespace

MethodDispatch::MethodDispatch(TransformedModule& composedClass) : m_Class(composedClass)
{
    // Without a dynamic layer the tables stay empty, and Find returns null for every function.
    if (!composedClass.HasDynamicLayer())
        return;
    ReportMembersNamedAsGlue();
    // IsNeededOutsideRole reads the table that this fills, so it has to run before the chains are
    // judged.
    FindUsers();

    // A call is told by its name alone, so the overloads of a name go one way.
    std::vector<Chain> forwardable;
    for (const Chain& chain : FindChains()) {
        const char* reason = nullptr;
        // One version that cannot be forwarded rules out its whole chain, and the first reason
        // found is the one reported.
        for (auto func = chain.begin(); func != chain.end() && !reason; ++func)
            reason = WhyNotForwarded(**func);
        if (reason) {
            ReportUndispatchable(chain, reason);
            const FuncInfo& top = *chain.back();
            // A deleted method gets no slot, but is kept apart with its signature unless it was
            // refused with an error.
            if (top.GetDecl()->IsDeleted() && !IsRefused(top))
                m_DeletedMethods.push_back(
                    {top.GetName()->c_str(), nullptr, &top, top.GetName(), MethodSignature(*top.GetDecl())});
            continue;
        }
        forwardable.push_back(chain);
        // One version needed outside its role is enough to dispatch the name, and with it every
        // overload.
        if (std::any_of(chain.begin(), chain.end(), [&](const FuncInfo* func) { return IsNeededOutsideRole(*func); }))
            m_DispatchedNames.insert(chain.front()->GetName()->GetText());
    }
    // This needs a second pass: a private `f(int)` may come before the public `f(double)` that
    // makes `f` a dispatched name, and both then need slots. Return types are compared only for
    // dispatched names, so the others raise no error.
    for (const Chain& chain : forwardable)
        if (IsDispatched(chain.front()->GetName()->GetText()) && !ReportOtherReturnType(chain))
            AddSlots(chain);
}

const MethodDispatch::Place* MethodDispatch::Find(const FuncInfo& func) const
{
    const auto found = m_Places.find(&func);
    return found == m_Places.end() ? nullptr : &found->second;
}

void MethodDispatch::FindUsers()
{
    for (const VUDModule* module : m_Class.GetModules()) {
        for (const Token& token : TokenRange{module->GetFirstToken(), nullptr}) {
            if (!IsName(&token))
                continue;
            // `emplace` leaves an existing entry alone, so the reference shows the first user of
            // the name. A different user sets it to null, and it stays null, since null equals no
            // later user either.
            const ModuleTransform*& user =
                m_Users.emplace(token.view(), module->GetTransformationModule()).first->second;
            if (user != module->GetTransformationModule())
                user = nullptr;
        }
    }
}

/// The interface and the parts name the product class inside the class, where a member of that name would hide it, and
/// the parts have the method GetSPL, which hands the product to the code of the layers.
void MethodDispatch::ReportMembersNamedAsGlue() const
{
    ReportMemberNamed(LayerInterface::LayerInterfaceName(),
                      "bears the name of the product class, which the code that vesk writes for the class names: give "
                      "the member or the equation another name");
    ReportMemberNamed("GetSPL", "bears the name of the method that hands the product to the parts of the class, which "
                                "vesk writes for them: give the member another name");
}

void MethodDispatch::ReportMemberNamed(const Str& name, const char* reason) const
{
    const MemberInfo* member = m_Class.GetMember(name.c_str());
    if (!member)
        return;
    const Str message =
        "class " + m_Class.GetName() + " cannot be bound at run time: its member " + name + " " + reason;
    // A member that is neither method nor field has no known position, and its error is reported
    // without one.
    const Token* place = nullptr;
    if (member->IsMethod())
        place = static_cast<const FuncInfo*>(member)->GetDecl()->GetNameNode()->GetFirstToken();
    else if (member->IsField())
        place = static_cast<const MemberVarInfo*>(member)->GetNameToken();
    if (place)
        ErrorLog::Fail(message, *place);
    else
        ErrorLog::Fail(message);
}

/// Constructors and destructors apart, which each role has for itself.
std::vector<MethodDispatch::Chain> MethodDispatch::FindChains() const
{
    std::vector<Chain> chains;
    for (const VUDModule* module : m_Class.GetModules()) {
        for (const ModuleMethod& method : module->GetMethods()) {
            FuncInfo* func = method.info;
            // A chain starts only at a version that refines nothing; the others are reached from
            // there by following the refining functions upward. The front of a chain is thus its
            // origin and the back its topmost version.
            if (func->GetRefinedFunc() || func->IsConstructor() || func->IsDestructor() ||
                !func->GetDecl()->IsInClassBody())
                continue;
            for (chains.emplace_back(); func; func = func->GetRefiningFunc())
                chains.back().push_back(func);
        }
    }
    return chains;
}

// Any one of these conditions is enough. A null entry in m_Users marks a name that several
// transformations use, while a missing entry counts as no use from outside. The refinement test
// looks only at the next version up, which suffices because the caller asks for every version of
// the chain.
bool MethodDispatch::IsNeededOutsideRole(const FuncInfo& func) const
{
    const auto user = m_Users.find(func.GetName()->GetText());
    const FuncInfo* refining = func.GetRefiningFunc();
    return func.GetModule()->GetAccessAsComposed(func) != AccessTypes::Private ||
           func.GetDecl()->FindSpecifier(TOK_VIRTUAL) || (user != m_Users.end() && !user->second) ||
           (refining && !InSameUnit(func, *refining)) || m_Class.FindInheritedMethod(func.GetName(), func) ||
           (func.IsStatic() && MayNeedProduct(func));
}

/// A static method gets the product only by way of its slot.
bool MethodDispatch::MayNeedProduct(const FuncInfo& func) const
{
    // The body is judged by names alone: an identifier that matches a class of the stack or
    // another static method of this class counts, whatever it means there. The function's own name
    // is passed over, so recursion alone is no reason for a slot.
    if (!func.GetDef())
        return false;
    for (const Token& token : func.GetDef()->Body()->GetTokens()) {
        if (!token.is_identifier() || token.view() == func.GetName()->GetText())
            continue;
        const MemberInfo* member = m_Class.GetMember(token.text());
        if (m_Class.GetStack().GetModule(token.text()) ||
            (member && member->IsMethod() && m_Class.IsStaticMember(token.text())))
            return true;
    }
    return false;
}

// The outcome depends on who would miss the method. A chain that spans units fails, as does one
// that overrides an inherited method, and both are entered in m_Refused. A public method within
// one unit only draws a warning, and anything else passes without a message.
void MethodDispatch::ReportUndispatchable(const Chain& chain, const char* reason)
{
    const FuncInfo& top = *chain.back();
    const Token& name = *top.GetDecl()->GetNameNode()->GetFirstToken();
    const Str message = "method " + m_Class.GetName() + "::" + top.GetStrName() + " cannot be bound at run time";
    if (std::any_of(chain.begin(), chain.end(), [&](const FuncInfo* func) { return !InSameUnit(*func, top); })) {
        ErrorLog::Fail(message + ", as " + reason, name);
        m_Refused.insert(chain.begin(), chain.end());
    } else if (const FuncInfo* inherited = m_Class.FindInheritedMethod(top.GetName(), top)) {
        // The interface derives from the base, whose version would take every call in silence.
        ErrorLog::Fail(
            message + ", as " + reason + ", and calls of it would reach the method of " +
                inherited->GetModule()->GetTransformedClass()->GetOrigClassName() +
                " that it overrides instead: give it a form that can be bound, or override the method in a class that "
                "no unit refines",
            name);
        m_Refused.insert(chain.begin(), chain.end());
    } else if (top.GetAccessType() == AccessTypes::Public && !IsPlaceholder(top)) {
        ErrorLog::OnWarning(message + "; only its own unit can call it", name);
    }
}

/// A class of the product, which the global scope holds, is not `std::string`, and a type behind `->` is not in the
/// type that the parser keeps.
bool MethodDispatch::SameReturnType(const FuncInfo& func, const FuncInfo& other) const
{
    const TypeInfo* type = func.GetTypeInfo();
    const TypeInfo* otherType = other.GetTypeInfo();
    const auto isProductClass = [this](const TypeInfo& typeInfo) {
        return m_Class.GetStack().GetModule(Str(typeInfo.GetName()->GetText()).c_str()) != nullptr;
    };
    // Every doubt counts as a difference: a missing type, a trailing return type or a class of the
    // product gives false, and the caller then accepts only types that are spelled alike.
    return type && otherType && !func.GetDecl()->GetSuffix().returnType && !other.GetDecl()->GetSuffix().returnType &&
           !isProductClass(*type) && !isProductClass(*otherType) && type->SameType(*otherType);
}

/// A static product returns the top layer's type, but the interface declares one type, which each part's version
/// overrides: a part that returns another is refused by the compiler.
bool MethodDispatch::ReportOtherReturnType(const Chain& chain)
{
    const FuncInfo& origin = *chain.front();
    const Str type = ReturnTypeOf(*origin.GetDecl());
    for (const FuncInfo* func : chain) {
        const Str other = ReturnTypeOf(*func->GetDecl());
        // The spelling is compared first and without spacing, so `char *` and `char*` agree. The
        // first version that differs from the origin refuses the whole chain.
        if (Unspaced(other) == Unspaced(type) || SameReturnType(*func, origin))
            continue;
        ErrorLog::Fail("method " + m_Class.GetName() + "::" + func->GetStrName() +
                           " cannot be bound at run time: layer " + func->GetModule()->GetLayer().GetFeatureName() +
                           " gives it the return type " + other + ", where layer " +
                           origin.GetModule()->GetLayer().GetFeatureName() + " gives " + type +
                           ", and the interface declares one type that each unit's version must return: give every "
                           "layer's version the same return type",
                       *func->GetDecl()->GetNameNode()->GetFirstToken());
        m_Refused.insert(chain.begin(), chain.end());
        return true;
    }
    return false;
}

// Walks the chain upward and opens a new slot wherever the next version lies in a lower unit. With
// versions in units 1, 2 and 0, the first two share a slot and the third gets a second one that
// points back to the first. Places and later slots keep pointers into m_Slots, so its container
// must not move elements as it grows. The final `emplace` has an effect only if the topmost
// version was superseded, since otherwise it already has a place.
void MethodDispatch::AddSlots(const Chain& chain)
{
    const FuncInfo& origin = *chain.front();
    MethodSignature signature(*origin.GetDecl());
    // Superseded versions are merged as well, although they get no overriding place below.
    for (const FuncInfo* func : chain)
        signature.Merge(*func->GetDecl());

    Slot* slot = &m_Slots.emplace_back(Slot{Str(), nullptr, &origin, origin.GetName(), signature});
    const FuncInfo* previous = nullptr;
    const FuncInfo* namesake = nullptr; // the slot's lowest overrider
    for (const FuncInfo* func : chain) {
        if (IsSuperseded(*func))
            continue;
        const bool startsSlot = !previous || StepsDown(*previous, *func);
        if (previous && startsSlot) {
            // The slot is complete once the chain leaves it, and only then is its namesake
            // settled. In the example of units 1, 2 and 0, that is the version in unit 1.
            slot->name = m_Class.GetMethodTable().GetPerLayerName(*namesake);
            slot = &m_Slots.emplace_back(Slot{Str(), slot, &origin, origin.GetName(), signature});
        } else if (previous && InSameUnit(*previous, *func)) {
            // Two versions in one unit cannot both override the slot, so the upper one takes over
            // from the lower.
            m_Places.at(previous).overrides = false;
        }
        // If the lower version was the namesake, the role passes on with the override; a version
        // from another unit leaves it where it is.
        if (startsSlot || (namesake == previous && InSameUnit(*previous, *func)))
            namesake = func;
        m_Places.emplace(func, Place{slot, true, !startsSlot});
        previous = func;
    }
    // The last slot holds the topmost versions and bears the method's own name, so a call by that
    // name enters the chain at its top.
    slot->name = origin.GetName()->c_str();

    // A placeholder on top overrides nothing, but may be all that declares the method.
    m_Places.emplace(chain.back(), Place{slot, false, false});
}
