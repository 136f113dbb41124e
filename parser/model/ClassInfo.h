#pragma once

#include "parser/model/Info.h"

class NodeClassDef;

/// A base class, known by its name only.
class BaseClassInfo : public InfoPrint<BaseClassInfo, Info> {
public:
    explicit BaseClassInfo(Name& name) : InfoPrint(name) {}
};

/// A class, parsed or made by a builder.
class ClassInfo : public InfoPrint<ClassInfo, InfoWithMembers> {
public:
    explicit ClassInfo(Name& name) : InfoPrint(name) {}
    ClassInfo(Name& name, NodeClassDef& classDef) : InfoPrint(name), m_pClass(&classDef) {}

    ClassInfo* GetClassInfo() override { return this; }
    /// Null for a class made by a builder.
    NodeClassDef* GetClass() const { return m_pClass; }

    bool IsRefinement() const { return m_bRefinement; }
    void SetIsRefinement(bool isRefinement) { m_bRefinement = isRefinement; }

    void AddBaseClass(BaseClassInfo& base) { AddIsA(&base); }
    bool HasBaseClass() const { return GetIsACount() > 0; }

    /// The members alone, without the class head.
    virtual Str ChildsAsString() const
    {
        Str text;
        SourceCodePrinter::GetInstance().PrintChilds(*this, text);
        return text;
    }

protected:
    std::unique_ptr<DbNode> CreateDbNode() override { return CreateNodeWithName<DbNodeClass>(); }

private:
    NodeClassDef* m_pClass = nullptr;
    bool m_bRefinement = false;
};

/// A namespace.
class NSInfo : public InfoPrint<NSInfo, InfoWithMembers> {
public:
    explicit NSInfo(Name& name) : InfoPrint(name) {}

protected:
    std::unique_ptr<DbNode> CreateDbNode() override { return CreateNodeWithName<DbNodeNamespace>(); }
};

/// The root entry of a parsed file. It prints as its name.
class FileInfo : public InfoWithMembers {
public:
    explicit FileInfo(Name& name) : InfoWithMembers(name) {}
};
