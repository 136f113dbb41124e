#pragma once

#include "foundation/Str.h"
#include "parser/tree/Tokens.h"
#include "scanner/CTokens.h"

#include <unordered_map>
#include <vector>

class NodeFuncDef;
struct Initializer;
class VUDModule;

/// Collects the initialisers of refined constructors, which become ordinary methods, at the constructor that remains.
/// Where two layers initialise one member, the higher one counts.
class InitializerMerge {
public:
    InitializerMerge(NodeFuncDef& target, VUDModule& module);

    /// Takes the list of a lower constructor, or in Java its leading `super(...)`. Call it from the top down.
    void Take(NodeFuncDef& source);
    /// A constructor that delegates to another one may have no other initialisers: reports one that got some.
    bool KeepsDelegationAlone() const;
    /// Puts the collected list in the order in which the composed class declares the members, behind the entries
    /// that name no member (bases, delegated constructors), as the compiler initialises them in that order anyway.
    void SortByDeclaration() const;
    /// Spares the user a warning about each parameter that only the source's initialisers needed, which leave it.
    static void KeepParametersUsed(NodeFuncDef& source, const VUDModule& module);

private:
    /// A member that a list taken so far initialises. Where only entries under a conditional do, the first of them
    /// is kept, as a lower layer's initialiser could not give way to it in the other branches, but for one under the
    /// same condition.
    struct Initialized {
        Str owner;
        const Tavik::Token* conditionalEntry;
        Str condition;
    };
    /// A use of a parameter, by its place, in an initialiser taken so far.
    struct ParameterUse {
        int index;
        bool movesAway;
        size_t rank;
        Str parameter;
        Str member;
        Str owner;
        const Tavik::Token* entry;
    };

    /// Where an initialiser that gave way stood: behind the last entry of its list that stays and stands outside the
    /// list's conditionals, or in front of all entries where none does. Where it led the list and a directive
    /// followed it, the branches behind open with their own commas, and the higher one takes its place without one.
    struct Place {
        Str member;
        Tavik::Token* behind;
        bool opensBranches;
    };

    void TakeConstructorCall(NodeFuncDef& source);
    /// False where an initialiser of the source cannot give way to a higher one, which it reports.
    bool DropOverridden(NodeFuncDef& source, std::vector<Place>& places);
    /// Moves the higher initialiser of each member to where the lower one stood, in a list that SortByDeclaration
    /// cannot put in order, where all entries in front of that place come before the member in the class and all
    /// behind it after.
    void PutInPlace(const std::vector<Place>& places) const;
    void RememberInitialized(const NodeFuncDef& def);
    /// Whether the list taken so far initialises the member once, in an entry outside its conditionals.
    bool InitializesOnceOutside(const Str& member) const;
    /// Warns where one layer's initialiser moves a parameter away before another layer's reads it.
    void RememberParameterUses(const NodeFuncDef& def);
    /// A field by its name, a base by the last word of its name, whichever of the class's names for it the entry
    /// writes: `Super(1)` with `using Super = ns::Named;` initialises the base `Named`, as `::ns::Named(2)` does.
    Str KeyOf(const Initializer& entry) const;
    size_t RankOf(const Initializer& entry) const;
    /// Renames those of the target's parameters that would hide a name which the code uses.
    void UnhideNames(TokenRange code, const NodeFuncDef& source);
    void RenameParameter(int index);
    /// Makes the names in the code mean at the target what they meant at the source.
    void Translate(TokenRange code, const NodeFuncDef& source) const;

    NodeFuncDef& m_Target;
    VUDModule& m_Module;
    std::unordered_map<Str, Initialized> m_Initialized;
    std::vector<ParameterUse> m_ParameterUses;
    /// A key's place among the bases and then the fields of the composed class, from 1; entries that name none
    /// (delegated constructors, names unknown here) run first.
    std::unordered_map<Str, size_t> m_RankOf;
    /// The last word of each base's name, and each alias of the class for a base, to the base's key.
    std::unordered_map<Str, Str> m_BaseOf;
    /// `super` or `this` where the target begins with such a call, which a Java constructor may make once.
    Tavik::CTokens m_ConstructorCall = Tavik::TOK_NONE;
};
