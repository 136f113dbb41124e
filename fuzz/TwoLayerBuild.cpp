#include "fuzz/TwoLayerBuild.h"

#include "composer/Application.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderPrefix = "vesk-fuzz-";

/// A crashing build cannot remove its folder, and the fuzzer may crash it hundreds of times while it shrinks an
/// input. The folder's name holds its process's id, so that a later build can remove it once that process is gone.
void RemoveFoldersOfEndedProcesses(const fs::path& parent)
{
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, ignored)) {
        const std::string name = entry.path().filename();
        if (name.compare(0, kFolderPrefix.size(), kFolderPrefix) != 0)
            continue;
        const pid_t process = std::atoi(name.c_str() + kFolderPrefix.size());
        if (process > 0 && kill(process, 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ignored);
    }
}

} // namespace

TwoLayerBuild::TwoLayerBuild(std::string programPath) : m_ProgramPath(std::move(programPath))
{
    static int count = 0;
    const fs::path parent = fs::temp_directory_path();
    RemoveFoldersOfEndedProcesses(parent);
    m_Folder = parent / (std::string(kFolderPrefix) + std::to_string(getpid()) + "-" + std::to_string(++count));
    // Left by an ended process that had the same id.
    fs::remove_all(m_Folder);
    fs::create_directories(m_Folder / "Base");
    fs::create_directory(m_Folder / "Extra");
    m_Folder = fs::canonical(m_Folder);
    Write("Product.equation", "Base\nExtra\n");
}

TwoLayerBuild::~TwoLayerBuild()
{
    std::error_code ignored;
    fs::remove_all(m_Folder, ignored);
}

int TwoLayerBuild::Compose(std::string_view input)
{
    const size_t zero = input.find('\0');
    Write("Base/Thing.h", input.substr(0, zero));
    Write("Extra/Thing.h", zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1));
    // A build that finds its earlier output would only redo what changed.
    fs::remove_all(m_Folder / "out");

    std::vector<std::string> arguments{m_ProgramPath, "-o=" + (m_Folder / "out").string(),
                                       (m_Folder / "Product.equation").string()};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int exitCode = Application::GetInstance()->Run(static_cast<int>(arguments.size()), argv.data());
    // Whatever a build leaves behind would otherwise outlive it until the next one.
    Application::Reset();
    return exitCode;
}

void TwoLayerBuild::Write(const char* name, std::string_view text) const
{
    const fs::path path = m_Folder / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!(file << text << std::flush))
        throw std::runtime_error("cannot write " + path.string());
}
