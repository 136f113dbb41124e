#pragma once

#include "foundation/Array.h"
#include "foundation/Map.h"
#include "foundation/Str.h"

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

    /// A missing template fails the build and gives the empty text.
    Str GetTemplate(const char* name) const;
    void FileNotFound(const char* name) const;

private:
    MapStringToString m_Texts;
    Str m_TemplateDir;
};
