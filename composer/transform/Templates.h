#pragma once

#include "foundation/Array.h"
#include "foundation/Map.h"
#include "foundation/Str.h"

#include <unordered_map>
#include <utility>

/// The texts from which glue code is generated: the `*.templ` files beside the program, by name.
///
/// A template line that starts with "//<LINE>" becomes a line directive into the template file, and one that starts
/// with "//<META />" is a remark for its readers. Tags such as "<CLASS_NAME />" are the generators' business.
class Templates {
public:
    /// The store of the running build.
    static Templates* GetInstance();

    /// Reads the sub-folder `general`; what cannot be read is missed only when it is asked for.
    void Init(const char* folder);
    void AddFile(const Str& fileName, const Str& path);
    static void CreateLineDirectives(const Array<Str>& lines, Str path, Str& text);

    /// A missing template, or one that cannot be the code it is for (empty, binary, cut short, or lacking a tag that
    /// its generator fills in), fails the build and gives the empty text.
    Str GetTemplate(const char* name) const;
    void FileNotFound(const char* name) const;

private:
    MapStringToString m_Texts;
    /// The file of each template that cannot be used, and why.
    std::unordered_map<Str, std::pair<Str, Str>> m_Damages;
    Str m_TemplateDir;
};
