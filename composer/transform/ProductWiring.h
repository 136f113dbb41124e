#pragma once

#include "foundation/Str.h"

class MemberVarInfo;
class ModuleTransform;
class NodeFuncDef;
class TransformedModule;
struct ModuleMethod;

/// Sees to it that an object of a dynamically accessed class knows its product from the start of its constructor, and
/// hands it to its bases and to the members it holds by value. The transforms have given the constructors their
/// parameters; this part has to wait until it is settled which classes need the product.
class ProductWiring {
public:
    ProductWiring(TransformedModule& composedClass, ModuleTransform& unit) : m_Class(composedClass), m_Unit(unit) {}

    void Apply();

private:
    void WireField(const MemberVarInfo& field) const;
    void WireConstructor(const ModuleMethod& constructor) const;
    void WireRoleConstructor(NodeFuncDef& def) const;
    void WirePlainConstructor(NodeFuncDef& def) const;
    /// The initialisers of the bases that need the product and that the constructor, if there is one, does not name.
    Str InitializeBases(const NodeFuncDef* def, const Str& product) const;
    bool NeedsDefaultCtor() const;
    void AddDefaultCtor() const;
    void AddCopyCtors() const;
    void AddMember(const Str& text) const;

    TransformedModule& m_Class;
    ModuleTransform& m_Unit;
};
