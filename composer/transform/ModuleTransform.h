#pragma once

#include "composer/UsedClasses.h"
#include "composer/transform/ModuleIncludes.h"
#include "foundation/CNoCopyObject.h"

#include <vector>

class FuncInfo;
class OutFile;
class TransformedModule;
class VUDModule;
struct ModuleMethod;

/// A transformation unit: the modules of one class that lie in one binding unit, and the files they are merged into.
/// It frames those files; the modules' code writers fill them.
class ModuleTransform : CNoCopyObject {
public:
    explicit ModuleTransform(TransformedModule& composedClass);
    virtual ~ModuleTransform() = default;

    void AddModule(VUDModule* module);
    /// Puts `module` directly below `above`; false when that is not in this unit.
    bool InsertAbove(VUDModule& above, VUDModule& module);
    void SetBindingUnitName(const char* name) { m_BindingUnitName = name; }

    const Str& GetBindingUnitName() const { return m_BindingUnitName; }
    /// The name of the class that the unit generates.
    const Str& GetClassName() const { return m_ClassName; }
    const std::vector<VUDModule*>& GetModules() const { return m_UnitModules; }
    virtual VUDModule* GetFirstTransformationModule() const;
    virtual VUDModule* GetLastTransformationModule() const;
    /// The lowest module that has a class: its head and end are those written. Null when no module has one.
    VUDModule* GetHeadModule() const;
    /// The highest one that has a class.
    VUDModule* GetTailModule() const;
    /// Null when the function belongs to no module of this unit.
    VUDModule* GetModuleForMethod(const FuncInfo& func) const;
    virtual bool IsVarizazTransformation() const = 0;
    bool IsCppTransform() const;
    bool IsLinkDynamic() const;
    bool HasCppCode() const;

    virtual void BeginTransform() {}
    ModuleIncludes& GetModuleIncludes() { return m_ModuleIncludes; }
    const UsedClasses& GetUsedClasses() const { return m_UsedClasses; }
    /// Gives the class the includes of this unit's files.
    void RecordDependencies();
    /// Adds the classes that the modules named before they were transformed.
    void GetIncludesAndForwards(ModuleIncludes& includes) const;
    /// The constructors that are still constructors after the transform.
    const std::vector<const ModuleMethod*>& GetConstructors() const { return m_Constructors; }
    void AddConstructor(const ModuleMethod& constructor) { m_Constructors.push_back(&constructor); }

    Str GetDestDir() const;
    Str GetDeclFilePath() const;
    OutFile* GetDeclFile() const;
    /// Only C++ has a file of its own for this; otherwise it is the declaration file.
    OutFile* GetImplFile() const;

    void OpenFiles();
    virtual void BeginCloseFiles() {}
    void CloseFiles();
    virtual void EndCloseFiles() {}
    /// Asks the declaration file, or else the implementation file.
    bool HasOutputChanged(bool declaration) const;
    int GetLocWritten() const;

protected:
    virtual void InitOutFile(OutFile& file);
    virtual void InitCpp(OutFile& file) = 0;
    virtual void CloseDeclFile(OutFile& file) = 0;
    bool IsDeclFile(const OutFile& file) const { return &file == m_OpenFiles.front(); }

    TransformedModule* m_pTransformedModule;
    std::vector<VUDModule*> m_UnitModules;
    Str m_ClassName;
    UsedClasses m_UsedClasses;
    ModuleIncludes m_ModuleIncludes;

private:
    Str GetImplFilePath() const;
    Str GetOrigin() const;
    void OnOpenFile(OutFile& file);
    void CloseFile(OutFile& file);

    Str m_BindingUnitName;
    std::vector<const ModuleMethod*> m_Constructors;
    std::vector<OutFile*> m_OpenFiles;
};

/// The unit whose modules merge into one class.
class VarizazModuleTransform : public ModuleTransform {
public:
    using ModuleTransform::ModuleTransform;

    bool IsVarizazTransformation() const override { return true; }
    void BeginTransform() override;
    virtual void AddHeaderInclude(const char* name);
    virtual void AddHeaderFwd(const char* name);

protected:
    void InitOutFile(OutFile& file) override;
    void InitCpp(OutFile& file) override;
    void CloseDeclFile(OutFile& file) override;

private:
    void InitFwdAndIncludes();
    void IncludeWhatTheSignaturesName();
    void OnBeginClassDecl(OutFile& file);
    void SavePackPragmas(OutFile& file) const;
    void SaveTrailingText(VUDModule& module, OutFile& file) const;
};
