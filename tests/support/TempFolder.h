#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// A fresh folder for one test, removed with all it holds. Names are relative to the folder.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The absolute path, free of symbolic links, of the folder or of an entry below it.
    std::string Path(const std::string& name = "") const;

    /// These make missing parent folders and return the new entry's path.
    std::string Write(const std::string& name, std::string_view content) const;
    std::string MakeFolder(const std::string& name) const;
    std::string Link(const std::string& name, const std::string& target) const;

    /// Fails the test when the file cannot be read.
    std::string Read(const std::string& name) const;
    bool Has(const std::string& name) const;

private:
    std::string PathWithParents(const std::string& name) const;

    std::filesystem::path m_Path;
};

/// Makes a folder the working folder for as long as it lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) { std::filesystem::current_path(path); }
    ~WorkingFolder() { std::filesystem::current_path(m_Previous); }

private:
    std::filesystem::path m_Previous = std::filesystem::current_path();
};
