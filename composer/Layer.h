#pragma once

#include "composer/LayerConfig.h"
#include "foundation/Array.h"
#include "foundation/CNoCopyObject.h"
#include "foundation/Map.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class LayerDecorator;
class LayerStack;
class Module;
class TransformedModule;
class VUDModule;

/// A layer's folder, sorted into modules, files to append, files to copy and links.
/// Only the folder's own entries count: a sub-folder is another layer.
class Layer : CNoCopyObject {
public:
    /// `derivedFrom` is null for a layer that the equation lists.
    Layer(LayerStack& stack, Str dir, LayerConfig& config, const Set<Layer*>* derivedFrom);
    ~Layer();

    const Str& GetFeatureName() const { return m_pConfig->m_FeatureName; }
    const Str& GetLayerName() const { return m_pConfig->m_LayerName; }
    const Str& GetDir() const { return m_Dir; }
    /// Absolute and without a trailing slash.
    const Str& GetOutDir() const { return m_OutDir; }
    const LayerConfig& GetConfig() const { return *m_pConfig; }
    LayerStack& GetStack() const { return *m_pStack; }
    bool IsMeta() const { return m_pConfig->IsMeta(); }
    bool IsStatic() const { return m_pConfig->m_bStatic; }
    bool IsDerived() const { return m_bDerived; }
    /// The layers a derivative combines; for any other layer, the layer itself.
    const Set<Layer*>& GetDerivedFrom() const { return m_DerivedFrom; }

    Layer* GetPrevLayer() const { return m_pPrevLayer; }
    Layer* GetNextLayer() const { return m_pNextLayer; }
    /// Either neighbour may be null.
    void LinkBetween(Layer* below, Layer* above);

    /// Sorts the folder's entries and has the stack make the derivatives its links name. False without a folder.
    bool LoadModules();
    /// `target` is the folder of the derivative of this layer and the one that the link is named after.
    void ProcessLink(const Str& folder, const Str& fileName, const Str& target);
    static bool ValidFileExt(const Str& fileName);
    /// The header of the class of this name that the folder holds as plain C++, and the source file beside it that
    /// makes it so; empty paths when it holds none.
    std::pair<Str, Str> FindPlainHeader(const Str& name) const;
    /// What a message says of such a header and its source file, from "is plain C++" on, with what to do.
    static Str DescribePlainHeader(const Str& header, const Str& source);
    static bool IsCopyFile(const Str& path);
    const StringArray& GetModuleFiles() const { return m_ModuleFiles; }
    /// The first C or C++ source file that the layer appends and that writes `::word`, as the definition of a member
    /// does (`~Name` for a destructor); an empty path when none does. With a class name, only a source that defines
    /// the member of that class counts (`int Cart::Get() const {`).
    Str FindSourceNaming(std::string_view word, std::string_view className = {}) const;

    /// Makes the module's VUDModule and files it under its class.
    void AddModule(Module& module);
    /// The one VUDModule of a parser module, which it borrows.
    VUDModule* CreateModule(Module& module);
    bool HasModule(Module& module) const { return m_Modules.Contains(&module); }
    VUDModule* GetVudModule(const TransformedModule& composedClass) const;
    /// In the order they were made, mixin copies included.
    const Array<VUDModule*>& GetVudModules() const { return m_VudModules; }
    int GetLocWritten() const;

    void ProcessNonSourceFiles();
    /// Returns the number of the layer's equation files.
    int ProcessEquationFiles();
    void AppendFile(const Str& path);
    void CopyFile(const Str& path);

    /// The same object for all layers of a binding unit.
    LayerDecorator* GetDecorator();
    Str GetBindingName() const { return m_pConfig->GetBindingUnitName(); }
    bool LinkDynamic() const { return m_pConfig->m_bLinkDynamic; }
    bool ComposeDynamic() const { return m_pConfig->m_bLoadDynamic; }
    bool CanCreateDelegation() const { return !IsStatic() && !IsMeta(); }
    /// Whether the layer's methods are guarded by a condition.
    bool DynamicIfConfig() const;
    /// Appends the layer's condition; for a derivative, those of its bases in stack order.
    void GetDynamicIfConfigNames(Array<Str>& names) const;

private:
    void OnCreate();
    void InitOutDir();
    /// The caller knows from the folder's listing whether the entry is a file to append and a regular file.
    void AddFile(const Str& path, bool isAppendFile, bool isRegularFile);
    /// A refinement or a mixin in a file that is plain C++, a header beside a source file or any other, would be
    /// appended as text, or skipped, and so lost.
    void ReportCompositionInPlainFile(const Str& path) const;
    bool ProcessSymbolicLink(const Str& path);
    void ProcessLinkFile(const Str& path);
    /// For a link that leads nowhere; `target` is what it names, empty for nothing to follow.
    void WarnUnresolvedLink(const Str& path, const Str& target);

    LayerStack* m_pStack;
    LayerConfig* m_pConfig;
    Str m_Dir;
    Str m_OutDir;
    bool m_bDerived;
    Set<Layer*> m_DerivedFrom;
    Layer* m_pPrevLayer = nullptr;
    Layer* m_pNextLayer = nullptr;

    /// The folder of the first link to each layer that its links name; the symbolic link made beside a `.lnk`, which
    /// the listing shows after it, names one again. Empty where a link leads nowhere, which leaves the derivative out.
    std::unordered_map<Str, Str> m_LinkedFolders;
    StringArray m_ModuleFiles;
    StringArray m_CopyFiles;
    StringArray m_AppendFiles;
    /// The headers that are plain C++, and so no modules, each with the source file beside it that makes it so.
    std::vector<std::pair<Str, Str>> m_PlainHeaders;
    StringArray m_EquationFiles;

    Set<Module*> m_Modules;
    Array<VUDModule*> m_VudModules;
    std::unordered_map<const Module*, std::unique_ptr<VUDModule>> m_AllModules;

    Array<Str> m_Conditions;
    LayerDecorator* m_pDecorator = nullptr;
};
