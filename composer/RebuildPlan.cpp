/*
 * Decides which classes a run must parse by comparing sources, outputs, tool and set-up with the
 * last record, and builds the record for the next run. Prepare loads the old record into m_Last,
 * fills m_Current, and either turns on m_bParseAll or collects names in m_ChangedClasses. The
 * Revise methods widen that choice once parsing shows what else is affected. OnClassSaved then
 * stores the result of a class, copied from m_Last if it was not parsed, and Commit completes the
 * stamps, deletes stale files and writes m_Current.
 */
#include "composer/RebuildPlan.h"

#include "composer/Config.h"
#include "composer/ErrorLog.h"
#include "composer/LayerStack.h"
#include "composer/Paths.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "parser/project/ParseProject.h"
#include "scanner/Paths.h"
#include "scanner/SysCall.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr const char* kSourceExtensions[] = {"cpp", "cc", "c"};

Str Describe(const LayerConfig& entry)
{
    // The next run compares this text, so a layer setting left out of it could change without
    // causing a full parse.
    return Str().Format("%s feature=%s unit=%s static=%d load=%d link=%d condition=%s", entry.m_LayerName.c_str(),
                        entry.m_FeatureName.c_str(), entry.GetBindingUnitName().c_str(), entry.m_bStatic,
                        entry.m_bLoadDynamic, entry.m_bLinkDynamic, entry.m_DynamicIfConfig.c_str());
}

std::vector<Str> GetMixins(const TransformedModule& composedClass)
{
    // The set sorts the names and drops repeats, so two lists compare equal whatever order the
    // modules name their mixins in.
    std::set<Str> names;
    for (const VUDModule* module : composedClass.GetModules())
        if (module->IsMixin())
            names.insert(module->GetMixinName());
    return {names.begin(), names.end()};
}

bool HasSameSources(const ClassRecord& now, const ClassRecord& last)
{
    // Sources are compared in module order and the lengths must agree, so a class that gains,
    // loses or reorders a module counts as edited.
    return std::equal(now.sources.begin(), now.sources.end(), last.sources.begin(), last.sources.end(),
                      [](const FileStamp& source, const FileStamp& earlier) { return source.Matches(earlier); });
}

/// A class that was left out with a warning has no outputs; it is parsed again so that the warning stays.
bool HasItsOutputs(const ClassRecord& last)
{
    // An invalid class without outputs passes, as all_of holds for an empty list. For the others,
    // an output that was deleted or altered since the last run fails the match.
    return (last.invalid || !last.outputs.empty()) &&
           std::all_of(last.outputs.begin(), last.outputs.end(),
                       [](const FileStamp& output) { return FileStamp::Of(output.GetPath()).Matches(output); });
}

std::unordered_set<Str> GetAllOutputs(const BuildRecord& record)
{
    std::unordered_set<Str> paths(record.otherOutputs.begin(), record.otherOutputs.end());
    for (const auto& [name, classRecord] : record.classes)
        for (const FileStamp& output : classRecord.outputs)
            paths.insert(output.GetPath());
    return paths;
}

} // namespace

void RebuildPlan::Prepare(const Str& programPath, const Str& templateDir)
{
    Str text;
    ReadRegularFile(m_pStack->GetOutputFolder().GetRecordPath(), text);
    // A record that cannot be parsed becomes an empty one. Its empty set-up never equals the
    // current one, which holds at least the options line, so everything is parsed.
    m_Last = BuildRecord::Parse(text.View()).value_or(BuildRecord());

    DescribeTool(programPath, templateDir);
    // This must come before DescribeSetup, which takes the path of the first source of each class.
    ListSources();
    DescribeSetup();
    // With dynamic layers a class's code depends on what the parse of all others finds out about it.
    m_bParseAll = HasSetupChanged() || HasToolChanged() || m_pStack->HasDynamicLayers();
    if (m_bParseAll) {
        StampSourcesWhenOpened();
    } else {
        StampSources();
        PickChangedClasses();
    }
}

bool RebuildPlan::HasSetupChanged() const
{
    return m_Current.setup != m_Last.setup;
}

bool RebuildPlan::HasToolChanged() const
{
    // DescribeTool leaves the list empty when the program's file is not found. The tool is then
    // unknown, which counts as changed even if the last record has an empty list too.
    return m_Current.tool.empty() || m_Current.tool != m_Last.tool;
}

bool RebuildPlan::MustParse(const TransformedModule& composedClass) const
{
    return m_bParseAll || m_ChangedClasses.count(composedClass.GetName()) != 0;
}

void RebuildPlan::DescribeTool(const Str& programPath, const Str& templateDir)
{
    if (!IsRegularFile(programPath))
        return;
    m_Current.tool.push_back(FileStamp::Of(programPath).AsString());
    StringArray templates;
    ParseProject::GetFiles(templateDir, templates);
    // Sorted, so that the order in which the folder lists its files does not make the tool look
    // changed.
    std::sort(templates.begin(), templates.end());
    for (const Str& path : templates)
        m_Current.tool.push_back(Str() << FileStamp::HashFile(path) << ' ' << path);
}

void RebuildPlan::ListSources()
{
    for (const TransformedModule* composedClass : m_pStack->GetClasses()) {
        ClassRecord& record = m_Current.classes[composedClass->GetName()];
        record.sources.reserve(composedClass->GetModules().size());
        // Only the path is set here. The stamp follows from StampSources, or from the scan or
        // Commit in a run that parses everything.
        for (const VUDModule* module : composedClass->GetModules())
            record.sources.emplace_back(module->GetFilePath());
    }
}

void RebuildPlan::StampSources()
{
    for (const TransformedModule* composedClass : m_pStack->GetClasses()) {
        // The iterator moves in step with the modules, which relies on ListSources having added
        // one source per module in the same order.
        auto source = m_Current.classes[composedClass->GetName()].sources.begin();
        for (const VUDModule* module : composedClass->GetModules()) {
            *source = FileStamp::OfSource(module->GetFilePath());
            module->GetModule().ExpectDeclSize(static_cast<long>(source->GetSize()));
            ++source;
        }
    }
}

/// A run that parses everything compares no stamps, so it takes each from the file that it opens to read, which
/// spares finding the file by its path once more. A module's copies for mixins open the same file; the first counts.
void RebuildPlan::StampSourcesWhenOpened()
{
    size_t count = 0;
    for (const TransformedModule* composedClass : m_pStack->GetClasses())
        count += composedClass->GetModules().size();
    m_PendingSources.reserve(count); // the scans keep pointers into it
    for (const TransformedModule* composedClass : m_pStack->GetClasses()) {
        auto stamp = m_Current.classes[composedClass->GetName()].sources.begin();
        for (const VUDModule* module : composedClass->GetModules()) {
            // The entry points at the stamp inside m_Current, and the callback below refers to the
            // entry, so neither the source lists nor m_PendingSources may grow from here on, and
            // the plan must outlive the scans.
            PendingSource& source = m_PendingSources.emplace_back(PendingSource{&*stamp++});
            module->GetModule().OnDeclOpened([&source](const Tavik::FileInfo& status) {
                if (!std::exchange(source.opened, true))
                    *source.stamp = FileStamp::OfSource(source.stamp->GetPath(), status.status());
            });
        }
    }
}

void RebuildPlan::StampUnopenedSources()
{
    // Sources that no scan opened are stamped by path instead, so that the record holds a stamp
    // for them too.
    for (PendingSource& source : m_PendingSources)
        if (!std::exchange(source.opened, true))
            *source.stamp = FileStamp::OfSource(source.stamp->GetPath());
}

void RebuildPlan::DescribeSetup()
{
    const Config& config = *Config::GetInstance();
    std::vector<Str>& setup = m_Current.setup;
    setup.push_back(Str().Format("options noline=%d linkdir=%d eq=%d namespace=%s", config.m_bNoLine, config.m_bLinkDir,
                                 config.m_bEq, config.GetNameSpace().c_str()));
    setup.push_back("sources " + m_pStack->GetSourceDir());
    setup.push_back("output " + m_pStack->GetOutDir());
    for (const Str& path : m_pStack->GetEquation().GetFilesRead())
        setup.push_back("equation " + FileStamp::Of(path).AsString());
    // The set-up is compared line by line in order, so swapping two layers of the equation changes
    // it even if the layers stay the same.
    for (const Layer* layer : *m_pStack)
        setup.push_back("layer " + Describe(layer->GetConfig()) + " " + ResolvePath(layer->GetDir()));
    // Other classes include a class under the name that its first module gives it.
    for (const auto& [name, record] : m_Current.classes)
        setup.push_back("class " + record.sources.front().GetPath());
}

void RebuildPlan::PickChangedClasses()
{
    std::unordered_set<Str> edited;
    // Looking a class up in m_Last.classes adds an empty record if it has none. The loop below
    // runs over m_Last.classes and so meets those classes as well.
    for (const auto& [name, record] : m_Current.classes)
        if (!HasSameSources(record, m_Last.classes[name]))
            edited.insert(name);

    std::unordered_set<Str> editedMixins;
    for (const auto& [name, last] : m_Last.classes) {
        if (edited.count(name) != 0 || !HasItsOutputs(last))
            m_ChangedClasses.insert(name);
        // A class holds copies of its mixins' code, so it is parsed again with them. If Log is
        // edited and the last record of Account lists Log as a mixin, Account is marked and Log
        // goes into editedMixins.
        for (const Str& mixin : last.mixins) {
            if (edited.count(mixin) == 0)
                continue;
            m_ChangedClasses.insert(name);
            editedMixins.insert(mixin);
        }
    }

    // What the members of the bases are decides where a `super` call of a derived class leads, and what a check read
    // of another class decides what the check reports.
    for (bool marked = true; marked;) {
        // Passes repeat until one marks nothing, because a class may be visited before the one it
        // depends on. If C derives from B, B from A, and only A is marked, a pass that meets C
        // first marks just B. The next marks C and a third ends the loop. It must end, as the set
        // only grows.
        marked = false;
        for (const auto& [name, last] : m_Last.classes)
            for (const std::vector<Str>* others : {&last.bases, &last.classesRead})
                for (const Str& other : *others)
                    if (m_ChangedClasses.count(other) != 0 && m_ChangedClasses.insert(name).second)
                        marked = true;
    }

    // The edit may decide whether the mixin is a class of its own, with a header for others to include.
    Set<TransformedModule*> includers;
    for (const Str& mixin : editedMixins)
        m_pStack->GetDependingFiles(mixin, includers, false);
    for (const TransformedModule* includer : includers)
        m_ChangedClasses.insert(includer->GetName());
}

bool RebuildPlan::ReviseForMixins()
{
    if (m_bParseAll)
        return false;
    // The plan was made from the mixins of the last run, so a different list now makes it
    // unreliable, and from here on MustParse answers true for every class.
    for (const TransformedModule* composedClass : m_pStack->GetClasses())
        if (composedClass->IsParsed() && GetMixins(*composedClass) != m_Last.classes[composedClass->GetName()].mixins)
            m_bParseAll = true;
    return m_bParseAll;
}

bool RebuildPlan::ReviseForBases()
{
    bool marked = false;
    for (const TransformedModule* composedClass : m_pStack->GetClasses()) {
        if (!composedClass->IsParsed())
            continue;
        // Only a newly marked base counts, so calling this again after parsing the marked classes
        // ends once no parsed class has an unparsed base left to mark.
        for (const TransformedModule* base : composedClass->GetBaseClasses())
            if (!base->IsParsed() && m_ChangedClasses.insert(base->GetName()).second)
                marked = true;
    }
    return marked;
}

bool RebuildPlan::ReviseForIncludeCircles()
{
    // The insertion comes last in the condition, so a class that is already marked does not make
    // the result true again.
    bool marked = false;
    for (TransformedModule* composedClass : m_pStack->GetClasses())
        if (!composedClass->IsParsed() && !composedClass->IsInvalid() &&
            composedClass->GetDependencies().BreaksCirclesOtherwise() &&
            m_ChangedClasses.insert(composedClass->GetName()).second)
            marked = true;
    return marked;
}

void RebuildPlan::RestoreUnparsedClasses()
{
    for (TransformedModule* composedClass : m_pStack->GetClasses()) {
        if (composedClass->IsParsed())
            continue;
        const ClassRecord& last = m_Last.classes[composedClass->GetName()];
        if (last.invalid)
            composedClass->SetInvalid();
        composedClass->RestoreHoldsClass(!last.plain);
        // The mixins come from the last record, since this run did not parse the class that takes
        // them in. A name that the stack no longer knows is passed over.
        for (const Str& name : last.mixins)
            if (const TransformedModule* mixin = m_pStack->GetModule(name))
                for (VUDModule* module : mixin->GetModules())
                    module->SetIsMixinSource();
    }
}

void RebuildPlan::OnClassSaved(const TransformedModule& composedClass, const std::vector<Str>& files)
{
    ClassRecord& record = m_Current.classes[composedClass.GetName()];
    record.invalid = composedClass.IsInvalid();
    record.plain = !composedClass.HoldsClass();
    if (composedClass.IsParsed()) {
        record.mixins = GetMixins(composedClass);
        record.bases.clear();
        for (const TransformedModule* base : composedClass.GetBaseClasses())
            record.bases.push_back(base->GetName());
        record.classesRead.assign(composedClass.GetClassesRead().begin(), composedClass.GetClassesRead().end());
        // Only paths are stored here, and RecordOutputs stamps them during Commit.
        for (const Str& path : files)
            record.outputs.emplace_back(path);
    } else {
        // Nothing new is known about an unparsed class, so its old lists are carried over. Without
        // them the next run would find no outputs and no dependencies for it.
        const ClassRecord& last = m_Last.classes[composedClass.GetName()];
        record.mixins = last.mixins;
        record.bases = last.bases;
        record.classesRead = last.classesRead;
        record.outputs = last.outputs;
    }
}

bool RebuildPlan::HasClassOutput(const Str& className, const Str& fileName) const
{
    const auto record = m_Current.classes.find(className);
    return record != m_Current.classes.end() &&
           std::any_of(record->second.outputs.begin(), record->second.outputs.end(), [&](const FileStamp& output) {
               return Tavik::name_part(output.GetPath().View()) == fileName.View();
           });
}

void RebuildPlan::Commit()
{
    // The order matters: RecordOutputs fills the list of other outputs that TouchOtherSources
    // walks, and DeleteStaleOutputs needs all current outputs to know what to keep.
    StampUnopenedSources();
    RecordOutputs();
    TouchOtherSources();
    DeleteStaleOutputs();
    // After a failure the old record stays in place, so the next run still compares with the last
    // good one.
    if (!ErrorLog::HasFailed())
        m_pStack->GetOutputFolder().WriteRecord(m_Current.AsString().View());
}

void RebuildPlan::RecordOutputs()
{
    const OutputFolder& folder = m_pStack->GetOutputFolder();
    for (auto& [name, record] : m_Current.classes) {
        // The outputs of a class that was not parsed matched their stamps when the plan was made, and keep them
        // unless this run wrote or touched them.
        const bool keepsStamps = !m_bParseAll && m_ChangedClasses.count(name) == 0;
        for (FileStamp& output : record.outputs)
            if (!keepsStamps || folder.WasWrittenOrTouched(output.GetPath()))
                output = FileStamp::Of(output.GetPath());
    }

    // The list of other outputs is still empty at this point, so the set holds class outputs
    // alone, and a written file missing from it belongs to no class.
    const std::unordered_set<Str> classOutputs = GetAllOutputs(m_Current);
    for (const Str& path : folder.GetWrittenFiles())
        if (classOutputs.count(path) == 0)
            m_Current.otherOutputs.push_back(path);
}

/// Nothing records which headers appended files and glue include, so any changed header may be one of them.
void RebuildPlan::TouchOtherSources()
{
    OutputFolder& folder = m_pStack->GetOutputFolder();
    // Other outputs are recorded by path without a stamp, so touching them after RecordOutputs
    // leaves nothing in the record out of date.
    if (folder.HasChangedHeader())
        for (const Str& path : m_Current.otherOutputs)
            if (HasExtension(path, kSourceExtensions))
                folder.Touch(path);
}

void RebuildPlan::DeleteStaleOutputs()
{
    // What remains is in the old record but not in the new one: with A.h and B.h before and only
    // A.h now, B.h is deleted.
    std::unordered_set<Str> stale = GetAllOutputs(m_Last);
    for (const Str& path : GetAllOutputs(m_Current))
        stale.erase(path);
    m_pStack->GetOutputFolder().DeleteOldFiles(stale);
}
