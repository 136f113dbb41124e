#pragma once

#include "composer/transform/MethodSignature.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

class FuncInfo;
class ModuleTransform;
class Name;
class TransformedModule;

/// How calls reach the methods of a class that is bound at run time.
///
/// A call goes down an object's roles in the order of their units, and each role can answer it once. A method's chain
/// fits that order as long as its units only rise. Where it steps back to a lower unit (base, Color, base), it is cut,
/// and each stretch gets a virtual method of its own in the interface class: a slot. The top slot has the method's
/// name; the lowest role in a slot reaches the next slot through the whole object.
///
/// Private methods that one unit keeps to itself, and those that cannot be virtual, have no slot.
class MethodDispatch {
public:
    struct Slot {
        Str name;
        const Slot* below;
        /// The lowest declaration of the method, and the name it was written with.
        const FuncInfo* origin;
        const Name* writtenName;
        MethodSignature signature;
    };

    /// Where one layer's version of a method stands.
    struct Place {
        const Slot* slot;
        /// It is the last of its role in the slot, and takes the slot's name.
        bool overrides;
        /// What it refines is in the same slot.
        bool continuesSlot;
    };

    /// Needs all classes parsed and this one not yet transformed. A single-unit class has no slots.
    explicit MethodDispatch(TransformedModule& composedClass);

    /// Null for a method without a slot.
    const Place* Find(const FuncInfo& func) const;
    /// Whether calls of that name go through the interface class.
    bool IsDispatched(std::string_view name) const { return m_DispatchedNames.count(name) != 0; }
    /// Whether the function belongs to a chain that was refused with an error, whose `super` calls reach nothing.
    bool IsRefused(const FuncInfo& func) const { return m_Refused.count(&func) != 0; }
    /// Whether any module of the class has the identifier.
    bool IsMentioned(std::string_view name) const { return m_Users.count(name) != 0; }
    const std::deque<Slot>& GetSlots() const { return m_Slots; }
    /// The deleted methods, which the interface declares deleted too, so that it refuses the calls that would pick
    /// them. A slot of its own each, which nothing forwards to.
    const std::deque<Slot>& GetDeletedMethods() const { return m_DeletedMethods; }

private:
    using Chain = std::vector<FuncInfo*>;

    void ReportMembersNamedAsGlue() const;
    void ReportMemberNamed(const Str& name, const char* reason) const;
    void FindUsers();
    std::vector<Chain> FindChains() const;
    bool IsNeededOutsideRole(const FuncInfo& func) const;
    bool MayNeedProduct(const FuncInfo& func) const;
    /// An error where the chain crosses units, whose calls the interface would have to forward.
    void ReportUndispatchable(const Chain& chain, const char* reason);
    /// An error where a layer's version of the method returns another type than the lowest, which it then leaves out.
    bool ReportOtherReturnType(const Chain& chain);
    /// Whether both spell one type in two ways, as the parameters of a method may: `string`, where `using namespace
    /// std;` stands in front of the class, and `std::string`.
    bool SameReturnType(const FuncInfo& func, const FuncInfo& other) const;
    void AddSlots(const Chain& chain);

    TransformedModule& m_Class;
    /// The unit that has an identifier; null where several have it.
    std::unordered_map<std::string_view, const ModuleTransform*> m_Users;
    std::unordered_set<std::string_view> m_DispatchedNames;
    std::unordered_set<const FuncInfo*> m_Refused;
    std::deque<Slot> m_Slots;
    std::deque<Slot> m_DeletedMethods;
    std::unordered_map<const FuncInfo*, Place> m_Places;
};
