#pragma once

#include "foundation/Str.h"
#include "parser/model/ClassInfo.h"
#include "parser/model/FuncInfo.h"

namespace Tavik {
class Token;
}

/// Makes or extends a code-model class from short texts. What a builder makes outlives it.
class ClassInfoBuilder {
public:
    /// Members are written in front of the closing brace of a parsed class.
    explicit ClassInfoBuilder(ClassInfo& classInfo);
    /// A new class that belongs to no file: there is nowhere to write to, its user prints it.
    explicit ClassInfoBuilder(const Str& name);

    ClassInfo& GetClassInfo() const { return *m_pClass; }

    void AddBase(const Str& name);
    /// Without a return type it makes a constructor or, when the name begins with "~", a destructor.
    FuncInfo& AddMember(const char* returnType, const char* name);
    MemberVarInfo& AddMemberVar(const Str& type, const Str& name, bool isPublic);

    /// Inserts the printed entry into the class body as one token; false when nothing was written.
    bool WriteChild(const Info& member);
    /// Only an inline function is written.
    bool WriteChild(const FuncInfo& func);

    /// Frees all that any builder has made.
    static void DeleteBuiltEntries();

private:
    ClassInfo* m_pClass;
    Tavik::Token* m_pInsertionPoint = nullptr;
};

/// Describes one function piece by piece. Type texts are printed as they are given.
class FuncInfoBuilder {
public:
    explicit FuncInfoBuilder(FuncInfo& func);
    /// Adds a function to the class, as `ClassInfoBuilder::AddMember` does.
    FuncInfoBuilder(ClassInfoBuilder& classBuilder, const char* returnType, const Str& name);

    FuncInfo& GetFuncInfo() const { return m_Func; }

    void AddArg(const char* type, const char* name);
    /// The last blank parts the type from the name; a text without one adds nothing.
    void AddArg(const Str& typeAndName);
    /// Takes a parameter list without its parentheses. Commas inside brackets or literals part no parameters.
    void AddArgs(const Str& params);

    void SetBody(const Str& text) { m_Func.SetBody(text); }
    void SetAccessType(AccessTypes access) { m_Func.SetAccessType(access); }
    void SetVirtual() { m_Func.SetIsVirtual(true); }
    void SetInline() { m_Func.SetIsInline(true); }
    void SetConst() { m_Func.SetIsConst(true); }

    /// Has the class builder write the function; false when nothing was written.
    bool Write() { return m_pClassBuilder && m_pClassBuilder->WriteChild(m_Func); }

private:
    FuncInfo& m_Func;
    ClassInfoBuilder* m_pClassBuilder = nullptr;
};
