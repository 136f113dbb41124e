#pragma once

#include "parser/tree/Tokens.h"

class OutFile;
class VUDModule;

/// Writes one module's share of its composed class: a banner and the inside of its class body. The frame around the
/// shares is the transformation unit's.
class CodeWriter {
public:
    explicit CodeWriter(VUDModule& module) : m_Module(module) {}
    virtual ~CodeWriter() = default;

    bool Save() { return SaveDecl() && SaveImpl(); }

protected:
    virtual bool SaveDecl();
    virtual bool SaveImpl() { return true; }

    VUDModule& m_Module;

private:
    void DeclarePackageOnce() const;
    void SaveHeadComments(OutFile& file) const;
    void BeginRefinement(OutFile& file) const;
};

/// Also writes the code behind the class into the source file.
class CppCodeWriter : public CodeWriter {
public:
    using CodeWriter::CodeWriter;

protected:
    bool SaveImpl() override;

private:
    /// In a class bound at run time each unit has a source file of its own, and the code after this module's class
    /// is given what the modules below it in other units write after theirs and may stand in each file, as the class
    /// composed statically would show it.
    void SaveTextOfUnitsBelow(OutFile& file) const;
    /// Wraps the definitions after the class of the friends that the class declares in the namespace of the class.
    void PutFriendsInNamespace(const Str& nameSpace) const;
    /// Warns of the first definition after the class that must exist once, and so stays out of the units above.
    void WarnOfTextHiddenFromUnitsAbove() const;
};

/// Java has no source file beside the class.
class JavaCodeWriter : public CodeWriter {
public:
    using CodeWriter::CodeWriter;
};
