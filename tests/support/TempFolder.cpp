/*
 * Builds a uniquely named folder under the system's temporary directory and deletes it on
 * destruction. The file helpers turn each name into a path below that folder.
 */
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = fs::temp_directory_path() / "vesk-test-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    m_Path = fs::canonical(pattern);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_Path, ignored);
}

std::string TempFolder::Path(const std::string& name) const
{
    // Joining an empty name would add a trailing slash.
    return name.empty() ? m_Path : m_Path / name;
}

std::string TempFolder::Write(const std::string& name, std::string_view content) const
{
    std::string path = PathWithParents(name);
    std::ofstream file(path, std::ios::binary);
    // Flushing brings a late write error into this check.
    EXPECT_TRUE(file << content << std::flush) << "cannot write " << path;
    return path;
}

std::string TempFolder::MakeFolder(const std::string& name) const
{
    fs::create_directories(Path(name));
    return Path(name);
}

std::string TempFolder::Link(const std::string& name, const std::string& target) const
{
    // The target is stored as given and need not exist.
    fs::create_symlink(target, PathWithParents(name));
    return Path(name);
}

std::string TempFolder::Read(const std::string& name) const
{
    std::ifstream file(Path(name), std::ios::binary);
    EXPECT_TRUE(file) << "cannot read " << name;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

bool TempFolder::Has(const std::string& name) const
{
    // The link itself is examined, so a dangling one counts.
    return fs::exists(fs::symlink_status(Path(name)));
}

std::string TempFolder::PathWithParents(const std::string& name) const
{
    fs::create_directories((m_Path / name).parent_path());
    return Path(name);
}
