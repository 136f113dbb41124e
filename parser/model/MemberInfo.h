#pragma once

#include "foundation/Str.h"
#include "parser/model/AccessTypes.h"

class TypeInfo;
class VarDeclInfo;

/// What methods and member variables have in common.
class MemberInfo {
public:
    virtual bool IsMethod() const { return false; }
    virtual bool IsField() const { return false; }
    virtual VarDeclInfo* GetVarDeclInfo() { return nullptr; }
    /// The variable's type or the method's return type.
    virtual TypeInfo* GetTypeInfo() const = 0;

    AccessTypes GetAccessType() const { return m_Access; }
    void SetAccessType(AccessTypes access) { m_Access = access; }
    /// The access word.
    Str AsString() const { return ConvertAccessTypeToString(m_Access); }

protected:
    ~MemberInfo() = default;

private:
    AccessTypes m_Access = AccessTypes::Private;
};
