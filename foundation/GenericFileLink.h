#pragma once

#include "foundation/Str.h"

#include <ctime>

/// A link to a folder, kept in two forms side by side: a symbolic link `Name`, and a text file `Name.link` that
/// survives a copy to a place without symbolic links. The text file holds one word, the target's path.
/// A relative target always starts at the folder that holds the link.
class GenericFileLink {
public:
    /// Makes the symbolic link when it is missing, or else the link file when that is. Both lead from `dir` where
    /// they can. Failures are silent. `hasLinkFile` tells of a link file that the folder holds under a name spelt
    /// otherwise, such as `Name.LINK`, which a second one would contradict.
    static void UpdateLink(const Str& dir, const Str& name, const Str& target, bool hasLinkFile = false);

    /// The absolute path of the folder that a link file names; empty when there is none that can be entered.
    static Str ReadOwnLink(const Str& linkFile);
    /// The word of a link file as it is written, which may lead nowhere; empty when there is none to follow.
    static Str ReadWord(const Str& linkFile);
    /// Whether a link file that can be read holds no word at all, so that writing it loses nothing.
    static bool NamesNoTarget(const Str& linkFile);
    /// Whether a link file holds more words than the one that names the target, which are ignored.
    static bool HoldsSeveralWords(const Str& linkFile);
    /// Writes nothing when the way to the target holds white space, as it could not be read back.
    static void CreateOwnLink(const Str& linkFile, const Str& dir, const Str& target);
    static bool CreateOsLink(const Str& path, const Str& target);

    /// Sets the access and modification times, and prints a message when it cannot.
    static bool SetModiTime(const Str& path, std::time_t time, bool flag);
};
