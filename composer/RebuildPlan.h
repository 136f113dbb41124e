#pragma once

#include "composer/BuildRecord.h"
#include "foundation/CNoCopyObject.h"

#include <unordered_set>
#include <vector>

class LayerStack;
class TransformedModule;

/// Decides what a run has to do by comparing its inputs with the record of the last good run, and leaves the record
/// for the next one. Whatever it skips, the output folder ends up as after a clean build.
class RebuildPlan : CNoCopyObject {
public:
    explicit RebuildPlan(LayerStack& stack) : m_pStack(&stack) {}

    /// Stamps the inputs and picks the classes to parse. Call it before any module is read: each source is stamped
    /// before it is read, so that an edit made during this run is noticed by the next.
    void Prepare(const Str& programPath, const Str& templateDir);
    /// These two call for a full rebuild. Without a record the set-up counts as changed.
    bool HasSetupChanged() const;
    bool HasToolChanged() const;
    bool MustParse(const TransformedModule& composedClass) const;

    /// Call it after the parse. True when more classes must be parsed, because one now names other mixins.
    bool ReviseForMixins();
    /// Marks the product's bases of the parsed classes to be parsed too, as what their members are decides how calls
    /// into them are written. True when it marked any.
    bool ReviseForBases();
    /// Call it when the parsed classes are transformed and have recorded their dependencies. Marks the classes that
    /// were not parsed whose headers must break include circles otherwise, as the includes of the others changed.
    /// True when it marked any.
    bool ReviseForIncludeCircles();
    /// Gives the classes that were not parsed the marks that mixin expansion left on them last time, and whether their
    /// modules hold a class.
    void RestoreUnparsedClasses();

    void OnClassSaved(const TransformedModule& composedClass, const std::vector<Str>& files);
    /// Whether the class has a file of that name in the output folder, written by this run or kept from the last one.
    /// Ask after the classes are saved.
    bool HasClassOutput(const Str& className, const Str& fileName) const;
    /// Ends a good run: deletes the outputs that no longer arise and writes the record.
    void Commit();

private:
    void DescribeTool(const Str& programPath, const Str& templateDir);
    void DescribeSetup();
    void ListSources();
    void StampSources();
    void StampSourcesWhenOpened();
    void StampUnopenedSources();
    void PickChangedClasses();
    void RecordOutputs();
    void TouchOtherSources();
    void DeleteStaleOutputs();

    LayerStack* m_pStack;
    /// Empty when there is no record.
    BuildRecord m_Last;
    BuildRecord m_Current;
    bool m_bParseAll = true;
    std::unordered_set<Str> m_ChangedClasses;
    /// In a run that parses everything, the source stamps of the current record, each until a scan opens its file.
    struct PendingSource {
        FileStamp* stamp;
        bool opened = false;
    };
    std::vector<PendingSource> m_PendingSources;
};
