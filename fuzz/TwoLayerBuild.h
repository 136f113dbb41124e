#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// A product of two layers, Base and Extra, that each hold the module Thing.h, in a temporary folder that lives as
/// long as the object. Every build rewrites both modules and composes them in this process, into a fresh output folder,
/// as the program would from the command line, and frees what the build kept.
class TwoLayerBuild {
public:
    /// The program's path decides where the code templates are looked for: in the folder beside it.
    explicit TwoLayerBuild(std::string programPath);
    ~TwoLayerBuild();
    TwoLayerBuild(const TwoLayerBuild&) = delete;
    TwoLayerBuild& operator=(const TwoLayerBuild&) = delete;

    /// The text up to the first zero byte is the Base module, the rest the Extra module. Returns the program's exit
    /// code: 0 for a product composed, 1 for one refused with an error.
    int Compose(std::string_view input);

    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    void Write(const char* name, std::string_view text) const;

    std::string m_ProgramPath;
    std::filesystem::path m_Folder;
};
