#pragma once

#include "composer/FileStamp.h"
#include "foundation/Str.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

/// What one composed class was made from, and what came of it.
struct ClassRecord {
    std::vector<FileStamp> sources;
    /// The classes that were copied into it, their own mixins included.
    std::vector<Str> mixins;
    /// The classes of the product that it derives from directly.
    std::vector<Str> bases;
    /// Other classes whose composition its checks read.
    std::vector<Str> classesRead;
    /// It only serves as a mixin and has no files.
    bool invalid = false;
    /// Its modules hold no class, only plain code such as an enum, so that no header may declare it forward.
    bool plain = false;
    std::vector<FileStamp> outputs;
};

/// What a run was made from and what it wrote. That of the last good run lies, as text, in the output folder.
struct BuildRecord {
    /// Nothing for a text that is damaged or cut short.
    static std::optional<BuildRecord> Parse(std::string_view text);
    Str AsString() const;

    /// The program and its code templates.
    std::vector<Str> tool;
    /// Everything else that bears on all classes: options, equation, layers and the names of the classes.
    std::vector<Str> setup;
    std::map<Str, ClassRecord> classes;
    /// The files that belong to no class and are made in every run.
    std::vector<Str> otherOutputs;
};
