#include "composer/ClassAccessGraphNode.h"

#include "composer/TransformedModule.h"

#include <vector>

void ClassAccessGraphNode::StoreClassAccess(TransformedModule* accessed)
{
    m_AccessedClasses.Add(accessed);
    accessed->GetAccessNode().AddAccessingClass(m_pOwner);
}

void ClassAccessGraphNode::PropagateDynAccessFlag(DynamicInstAccess access)
{
    if (access == DynamicInstAccess::NotMarked && !m_pOwner->HasDynamicLayer())
        return;
    std::vector<ClassAccessGraphNode*> pending{this};
    while (!pending.empty()) {
        ClassAccessGraphNode& node = *pending.back();
        pending.pop_back();
        if (node.IsMarked())
            continue;
        node.m_State = DynamicInstAccess::Dynamic;
        for (TransformedModule* accessing : node.m_AccessingClasses)
            pending.push_back(&accessing->GetAccessNode());
    }
}
