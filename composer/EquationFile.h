#pragma once

#include "composer/LayerConfig.h"
#include "foundation/Array.h"
#include "foundation/StringListFile.h"

#include <functional>
#include <memory>
#include <vector>

/// An equation: the layers of one product, lowest first, with those of the files it imports in their place.
class EquationFile : public StringListFile {
public:
    using Entries = std::vector<std::unique_ptr<LayerConfig>>;

    EquationFile();

    /// Reads the lines and no more; a failure is reported.
    bool Load(const Str& path) override;
    /// Reads the file into entries. False when it, or a file it imports, cannot be read.
    bool LoadFile(const Str& path);
    /// The layers that the lines of an equation name themselves, as `LoadFile` reads them, without those of imports.
    static std::vector<Str> LayerNamesOf(const Str& content);
    /// The import text is a file name, relative to the importing file, and optionally "as" and an alias. The line
    /// is that of the import in the importing file, 0 for none.
    bool LoadImport(const char* importingPath, const char* importText, bool prepend, int line);
    bool Prepend(const char* importingPath, const char* importText);
    /// Imports a file given by its whole path. The alias "." stands for none.
    bool Import(const Str& path, const Str& alias, bool prepend, int line = 0);

    void AddLayer(std::unique_ptr<LayerConfig> entry);
    void InsertLayer(std::unique_ptr<LayerConfig> entry, int index);
    /// Inserts nothing when the predecessor is no entry of this equation.
    void InsertLayer(std::unique_ptr<LayerConfig> entry, const LayerConfig& predecessor);
    /// Asks about every entry once, in order.
    void DeleteLayers(const std::function<bool(const LayerConfig&)>& isDeleted);
    void DeleteDerivatives();

    const Entries& GetLayers() const { return m_Layers; }
    bool HasLayer(const Str& layerName) const;
    /// Appends the condition name of every entry that has one.
    void GetDynVarizazLayers(Array<Str>& names) const;
    /// -1 when the feature a stands before b, 1 when behind it; 0 when they are equal or both absent.
    int CompareLayers(const Str& a, const Str& b) const;
    /// This file and all it imported, as absolute paths.
    const std::vector<Str>& GetFilesRead() const { return m_FilesRead; }

    bool HasMopInfo() const { return m_bMopInfo; }
    bool HasRuntimeAdapt() const { return m_bRuntimeAdapt; }
    bool HasDynamicLayer() const { return m_bDynamicLayer; }

private:
    void OnNewLayer(const LayerConfig& entry);
    void NameSharedUnitsInFull();
    bool CheckImport();

    Entries m_Layers;
    bool m_bMopInfo = false;
    bool m_bRuntimeAdapt = false;
    bool m_bDynamicLayer = false;
    EquationFile* m_pImporter = nullptr;
    int m_ImportLine = 0;
    std::vector<Str> m_FilesRead;
};
