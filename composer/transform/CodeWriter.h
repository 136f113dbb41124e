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
};

/// Java has no source file beside the class.
class JavaCodeWriter : public CodeWriter {
public:
    using CodeWriter::CodeWriter;
};
