#pragma once

#include "foundation/Map.h"

class TransformedModule;

/// A composed class's place in the graph of who creates, holds, derives from or statically calls whom.
/// Objects of a class bound at run time come from a product, so every class from which such a class can be reached
/// must know its product too: it is "dynamically accessed".
class ClassAccessGraphNode {
public:
    enum class DynamicInstAccess { NotMarked = 0, Dynamic = 1 };

    explicit ClassAccessGraphNode(TransformedModule& owner) : m_pOwner(&owner) {}

    void StoreClassAccess(TransformedModule* accessed);
    void AddAccessingClass(TransformedModule* accessing) { m_AccessingClasses.Add(accessing); }

    /// When told to, or when the owner is bound at run time, marks this node and all that reach it.
    void PropagateDynAccessFlag(DynamicInstAccess access);
    bool IsMarked() const { return m_State == DynamicInstAccess::Dynamic; }

private:
    Set<TransformedModule*> m_AccessedClasses;
    Set<TransformedModule*> m_AccessingClasses;
    TransformedModule* m_pOwner;
    DynamicInstAccess m_State = DynamicInstAccess::NotMarked;
};
