#include "composer/ClassDependencies.h"

#include "composer/ErrorLog.h"
#include "composer/LayerStack.h"
#include "composer/Paths.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "foundation/TextFile.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kDeclPrefix = "decl:";
constexpr std::string_view kImplPrefix = "impl:";
constexpr std::string_view kDeclaredOnlyPrefix = "sig:";

void AddLines(Str& text, std::string_view prefix, const StringSet& names, const Str& ownName)
{
    for (const Str& name : names)
        if (name != ownName)
            text << prefix << name << '\n';
}

} // namespace

bool ClassDependencies::Depends(const Str& name) const
{
    return m_DeclDependencies.Contains(name) || m_ImplDependencies.Contains(name);
}

void ClassDependencies::Reset()
{
    m_DeclDependencies.RemoveAll();
    m_ImplDependencies.RemoveAll();
    m_DeclaredOnly.RemoveAll();
    m_Visit = Visit::NotYet;
    m_bIncludesChangedHeader = false;
}

void ClassDependencies::Load(const Str& path)
{
    Array<Str> lines;
    if (!IsRegularFile(path) || !TextFile::GetFileContent(path, lines))
        return;
    for (const Str& line : lines) {
        if (line.StartsWith(kImplPrefix))
            AddImpl(line.From(kImplPrefix.size()));
        else if (line.StartsWith(kDeclaredOnlyPrefix))
            AddDeclaredOnly(line.From(kDeclaredOnlyPrefix.size()));
        else if (line.StartsWith(kDeclPrefix))
            AddDecl(line.From(kDeclPrefix.size()));
        else if (!line.IsEmpty())
            AddDecl(line);
    }
}

void ClassDependencies::Save(const Str& path) const
{
    Str text;
    AddLines(text, kDeclPrefix, m_DeclDependencies, m_pOwner->GetName());
    AddLines(text, kImplPrefix, m_ImplDependencies, m_pOwner->GetName());
    AddLines(text, kDeclaredOnlyPrefix, m_DeclaredOnly, m_pOwner->GetName());
    if (!text.IsEmpty())
        m_pOwner->GetStack().GetOutputFolder().Write(path, text.View(), "class " + m_pOwner->GetName());
}

std::vector<TransformedModule*> ClassDependencies::FindClasses(const StringSet& names) const
{
    StringArray classNames;
    for (const Str& name : names)
        classNames.Add(name);
    StringArray headerNames;
    m_pOwner->GetStack().GetFileNamesFromModuleNames(classNames, headerNames);

    std::vector<TransformedModule*> classes;
    for (const Str& name : headerNames)
        if (TransformedModule* found = m_pOwner->GetStack().GetModule(name))
            classes.push_back(found);
    return classes;
}

bool ClassDependencies::DependsOnChangedHeader()
{
    for (TransformedModule* used : FindClasses(m_ImplDependencies))
        if (used != m_pOwner && (used->HasOutputChanged(true) || used->GetDependencies().IncludesChangedHeader()))
            return true;
    return IncludesChangedHeader();
}

bool ClassDependencies::IncludesChangedHeader()
{
    UpdateIndirectDeclDependencies();
    return m_bIncludesChangedHeader;
}

void ClassDependencies::UpdateIndirectDeclDependencies()
{
    // Depth first, with a stack of its own: a chain of includes can be as long as the product has classes.
    struct Step {
        ClassDependencies* node;
        std::vector<TransformedModule*> pending;
    };
    std::vector<Step> path;
    const auto enter = [&path](ClassDependencies& node) {
        if (node.m_Visit == Visit::Busy) {
            const auto start =
                std::find_if(path.begin(), path.end(), [&node](const Step& step) { return step.node == &node; });
            Str circle = node.m_pOwner->GetName();
            for (auto step = start + 1; step != path.end(); ++step)
                circle << ", which includes " << step->node->m_pOwner->GetName();
            ErrorLog::Fail("the headers of classes include each other in a circle, which no compiler takes: " + circle +
                               ", which includes " + node.m_pOwner->GetName(),
                           node.m_pOwner->GetFirstModule().GetFilePath());
        }
        if (node.m_Visit != Visit::NotYet)
            return;
        node.m_Visit = Visit::Busy;
        path.push_back({&node, node.FindClasses(node.m_DeclDependencies)});
    };

    enter(*this);
    while (!path.empty()) {
        Step& step = path.back();
        if (step.pending.empty()) {
            step.node->m_Visit = Visit::Done;
            path.pop_back();
            continue;
        }
        ClassDependencies& included = step.pending.back()->GetDependencies();
        step.pending.pop_back();
        step.node->OnIncludes(included);
        enter(included);
    }
}

void ClassDependencies::OnIncludes(ClassDependencies& included)
{
    included.m_Includers.push_back(this);
    if (included.m_bIncludesChangedHeader || included.m_pOwner->HasOutputChanged(true))
        MarkIncludesChangedHeader();
}

void ClassDependencies::MarkIncludesChangedHeader()
{
    std::vector<ClassDependencies*> pending = {this};
    while (!pending.empty()) {
        ClassDependencies& node = *pending.back();
        pending.pop_back();
        if (!std::exchange(node.m_bIncludesChangedHeader, true))
            pending.insert(pending.end(), node.m_Includers.begin(), node.m_Includers.end());
    }
}

bool ClassDependencies::WouldCloseCircle(const Str& name) const
{
    TransformedModule* used = m_pOwner->GetStack().GetModule(name);
    Set<TransformedModule*> reached;
    if (used)
        used->GetDependencies().GetDeclDependencies(reached);
    return reached.Contains(m_pOwner);
}

bool ClassDependencies::BreaksCirclesOtherwise() const
{
    for (const Str& name : m_DeclaredOnly)
        if (WouldCloseCircle(name) == m_DeclDependencies.Contains(name))
            return true;
    return false;
}

void ClassDependencies::GetDeclDependencies(Set<TransformedModule*>& classes) const
{
    Set<TransformedModule*> reached;
    std::vector<const ClassDependencies*> pending = {this};
    while (!pending.empty()) {
        const ClassDependencies& node = *pending.back();
        pending.pop_back();
        for (const StringSet* names : {&node.m_DeclDependencies, &node.m_DeclaredOnly})
            for (TransformedModule* included : FindClasses(*names)) {
                classes.Add(included);
                if (reached.Add(included))
                    pending.push_back(&included->GetDependencies());
            }
    }
}
