#pragma once

#include "foundation/Map.h"
#include "foundation/Str.h"

#include <vector>

class ClassInterface;
class CppFile;

/// A generated class in the making. It writes itself as a header and, when it has an implementation text, a
/// source file, both inside the product's namespace.
class ClassFile {
public:
    /// `origin` says what the class stands for, for the error when its name is taken.
    explicit ClassFile(Str name = Str(), Str origin = Str()) : m_Name(std::move(name)), m_Origin(std::move(origin)) {}

    void SetName(const Str& name) { m_Name = name; }
    void SetOrigin(const Str& origin) { m_Origin = origin; }
    void AddInclude(const char* name) { m_Includes.Add(name); }
    void AddForward(const char* className) { m_Forwards.Add(className); }
    /// Puts what the modules of a class declare in front of it into the header too.
    void AddLeadingText(const ClassInterface& owner) { m_LeadingTexts.push_back(&owner); }
    void SetImplText(Str text) { m_ImplText = std::move(text); }

    Str GetFilePath(const Str& folder) const { return folder + "/" + m_Name + ".h"; }
    /// Opens the namespace block between the two.
    void WriteIncludesAndForwards(CppFile& file) const;
    /// Fails the build, and writes nothing, when a composed class has the same name.
    void WriteClass(const Str& folder, const Str& declaration) const;

private:
    void WriteHeader(const Str& folder, const Str& declaration) const;
    void WriteImpl(const Str& folder) const;

    StringSet m_Includes;
    StringSet m_Forwards;
    std::vector<const ClassInterface*> m_LeadingTexts;
    Str m_Name;
    Str m_Origin;
    Str m_ImplText;
};
