#pragma once

#include "composer/EquationFile.h"
#include "composer/Layer.h"
#include "composer/OutputFolder.h"
#include "composer/RebuildPlan.h"
#include "foundation/Array.h"
#include "foundation/CNoCopyObject.h"
#include "foundation/Map.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class LayerDecorator;
class TransformedModule;
class VUDModule;

/// An output file that is not composed, but appended or copied from files of the layers. It is collected first and
/// written in one go, so that it keeps its time when it comes out as before.
struct CarriedFile {
    Str content;
    /// The last file that went into it.
    Str source;
    /// The include guard of the first part that has one, and that part's file: the same guard in a later part would
    /// hide that part.
    Str guard;
    Str guardSource;
};

/// The layers of the product, lowest first, and the state of their build: the composed classes, the binding units and
/// the output folder. Each group of operations below has a source file of its own.
class LayerStack : public Array<Layer*>, CNoCopyObject {
public:
    LayerStack();
    ~LayerStack() override;

    // Set-up (LayerStack.cpp). A false result comes with an error and ends the run.
    bool LoadEquation(const char* path);
    bool OnEquationChanged();
    bool InitDirectories();
    bool InitLayers();
    /// Composes the layers' own equation files into the output folder and, unless that is all that was asked for,
    /// imports them at the front of the equation.
    bool TransformEquationFiles();
    Layer* NewLayer(LayerConfig& config, const Str& dir, const Set<Layer*>* bases);
    /// Places a derivative behind its bases and their derivatives, any other layer on top.
    void Add(Layer& layer);
    /// By the whole name, as the equation lists the layer, else by the name in the equation that imported it.
    Layer* FindLayer(const Str& name, bool wholeNameOnly = false) const;
    Str GetAbsLayerDir(const Str& layerName) const;

    const EquationFile& GetEquation() const { return m_Equation; }
    const Str& GetEquationName() const { return m_EquationName; }
    const Str& GetSourceDir() const { return m_SourceDir; }
    const Str& GetOutDir() const { return m_OutputFolder.GetPath(); }
    OutputFolder& GetOutputFolder() { return m_OutputFolder; }
    RebuildPlan& GetRebuildPlan() { return m_RebuildPlan; }
    bool HasDynamicLayers() const { return m_Equation.HasDynamicLayer(); }
    /// Whether this run gave a header that a layer carries as it is another content. Ask only once they are written.
    bool HasChangedAppendedHeader() const { return m_bChangedAppendedHeader; }

    /// The decorator of the layer's binding unit, made on the first request.
    LayerDecorator* GetDecorator(Layer& layer);
    /// The unit's first layer in stack order.
    Layer* GetTopmostLayerOfBindingUnit(const LayerDecorator* decorator) const;

    // Derivative layers (DerivativeLayers.cpp).
    /// Makes `dir` the derivative of `layer` and the layer called `otherName`, when the stack has that one.
    /// `link` is the path of the link that leads there.
    void AddDerivativeLayer(Layer& layer, const Str& dir, const Str& otherName, const Str& link);
    /// Enters the derivative of the named layers into the equation; null when it exists already, with a warning when
    /// its folder is not `dir`.
    LayerConfig* CreateDerivateConfig(const StringSet& layerNames, const Str& dir, const Str& link);
    /// Orders the names of two derivatives by the equation.
    int CompareLayerNames(const Str& a, const Str& b) const;

    // The composed classes (ClassRegistry.cpp).
    TransformedModule* AddVudModule(VUDModule& module);
    TransformedModule* CreateNewTransformedModule(VUDModule& firstModule);
    TransformedModule* GetModule(const char* className) const { return m_TransformedModules.Get(className); }
    bool HasModule(const Str& className) const { return m_TransformedModules.Contains(className); }
    /// In the order in which every phase visits them.
    std::vector<TransformedModule*> GetClasses() const;
    void AddGeneratedModules(const StringArray& names);
    /// Whether a word of the class `ownName` names another class, possibly with a C in front. Notes a reference to a
    /// generated class.
    bool IsOtherModuleName(const char* word, const Str& ownName);
    bool HasGeneratedClassReference(const char* name) const { return m_ReferencedGeneratedClasses.Contains(name); }
    /// Appends the stems of the headers that declare the named classes; invalid classes have none.
    void GetFileNamesFromModuleNames(const StringArray& names, StringArray& fileNames) const;
    void GetDependingFiles(const Str& className, Set<TransformedModule*>& result, bool recursive) const;

    // The phases of a build (BuildPhases.cpp).
    void PrepareParse();
    /// The time, in seconds, of the newest composed class on disk.
    long GetLastTransformTime() const;
    /// False when a class fails to parse; nothing is written then. A full rebuild ends by deleting what the run did
    /// not write.
    bool Parse(bool transform);
    /// False when a class that it has to parse fails to parse.
    bool Transform();
    void SecondTransformStep();
    void OnTransformEnd();
    void BreakIncludeCircles();
    /// Call it when the includes are settled and before any class is saved.
    void KeepInterfaceClassesBesideIt();
    int PrintLayerLoc() const;
    static void CalcLayerMethods(const Layer& layer, int& methods, int& inlinedMethods, int& extensions,
                                 int& inlinedExtensions);
    void SaveFiles();
    void TransformNonSourceFiles();
    void TouchDependingFiles();
    void GenerateFeatureClasses();

    /// The output file that collects the layers' files of this path, in the output folder or in that of a unit.
    CarriedFile* GetAppendFile(const char* path) { return &m_AppendFiles[path]; }
    /// Of several files copied to one path the last stays.
    CarriedFile* GetCopyFile(const Str& path) { return &m_CopyFiles[path]; }

private:
    bool InitSourceDir();
    Str FindSourceDir() const;
    void ChooseOutputFolder();
    void CreateEquationLayers();
    bool ClaimLayerDir(const LayerConfig& config, const Str& dir);
    void ReportMixedLinking() const;
    void ReportReservedUnitNames() const;
    static bool IsGlueName(const Str& name);
    static void ReportUnitHidingGlue(const Layer& layer);
    void ReportProductHidingGlue() const;
    /// Needs the product's classes parsed.
    void ReportUnitsNamedAsFactoryMethods() const;
    /// Needs the classes of veskit.runtime parsed.
    void ReportUnitsNamedAsRuntimeTypes() const;
    /// The binding units of the layers bound at run time, each once, in the order of the equation.
    std::vector<Str> GetBindingUnits() const;
    /// Needs the product's classes parsed.
    bool HasUnitsFreeOfTypeNames() const;
    /// Needs the product's classes parsed.
    bool HasNamesFreeOfGlueClasses() const;
    /// Needs the classes of veskit.runtime parsed.
    bool HasClassesFreeOfRuntimeNames() const;
    void ReportConditionsLikeKeywords() const;
    bool ImportComposedEquation(const Str& path);
    /// The alias under which a joined equation file is imported; "." for none.
    Str ImportAlias(const Str& composedPath) const;
    bool LeaveOutputFolderToProduct();
    TransformedModule* FindClassBehindPrefix(const char* word) const;
    bool Compose(bool transform);
    bool HasRuntimeClasses() const;
    bool HasGuardSwitch() const;
    bool HasFreeNameSpace() const;
    void WarnOfNameSpaceOutsideCpp() const;
    bool ParseClasses();
    bool ParseBases();
    /// Passes over the classes that are not parsed.
    void TransformParsedClasses(const std::vector<TransformedModule*>& classes);
    bool TransformClassesThatBreakCirclesAnew();
    /// Returns the paths of the appended files.
    std::vector<Str> WriteCarriedFiles();

    EquationFile m_Equation;
    Str m_EquationName;
    Str m_SourceDir;
    OutputFolder m_OutputFolder;
    RebuildPlan m_RebuildPlan{*this};

    // Declared in this order so that whatever points at a layer or a module goes before it.
    std::vector<std::unique_ptr<Layer>> m_OwnedLayers;
    std::vector<std::unique_ptr<TransformedModule>> m_OwnedClasses;
    std::vector<std::unique_ptr<LayerDecorator>> m_Decorators;

    /// The resolved folder of each layer, and the name of the layer as written.
    std::unordered_map<Str, Str> m_LayerDirs;
    MapStringTo<TransformedModule*> m_TransformedModules;
    StringSet m_GeneratedClasses;
    StringSet m_ReferencedGeneratedClasses;
    MapStringTo<CarriedFile, const CarriedFile&> m_AppendFiles;
    std::map<Str, CarriedFile> m_CopyFiles;
    int m_TransformedCount = 0;
    int m_DependingCount = 0;
    bool m_bChangedAppendedHeader = false;
};
