#pragma once

#include "scanner/Unit.h"

namespace Tavik {

/// A unit read from a file, which knows the file's resolved path besides the name it was opened by.
class FileUnit : public Unit {
public:
    using Unit::name;
    void name(const char* name) override;
    /// The name, resolved from the folder that was current when it was given; the name itself when that fails.
    const char* absolutePath() const;

    const char* location() const { return m_Location.c_str(); }
    void setLocation(const char* location) { m_Location = location; }

    bool isFile() const override { return true; }
    FileUnit* duplicate() const override;

    /// The absolute path of what the path's chain of symbolic links ends in.
    static OptionalText resolvePath(const char* path);
    /// The path with its folder part made absolute and free of links; none when that folder cannot be entered.
    static OptionalText absolutePath(const char* path);

private:
    OptionalText m_Location;
    OptionalText m_AnchoredName;
    // Resolved on request: that takes more system calls than reading the file does.
    mutable OptionalText m_AbsolutePath;
};

} // namespace Tavik
