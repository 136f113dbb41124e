#pragma once

#include "foundation/Str.h"

class BaseClassInfo;
class ClassInfo;
class FuncBodyInfo;
class FuncInfo;
class Info;
class LocalVarInfo;
class MemberInfo;
class MemberVarInfo;
class NSInfo;
class ParamListInfo;
class PrintConfig;
class TypeInfo;

/// Appends code-model entries to a text, in a neutral form that the printers of the languages refine.
/// One printer is active, and every entry prints itself and its children through that one.
class SourceCodePrinter {
public:
    explicit SourceCodePrinter(PrintConfig& config) : m_Config(config) {}
    virtual ~SourceCodePrinter() = default;

    /// The active printer; the factory's default becomes it when there is none.
    static SourceCodePrinter& GetInstance();
    static SourceCodePrinter& CreateDefaultInstance();
    static void SetActivePrinter(SourceCodePrinter& printer) { m_pInst = &printer; }
    static void Reset() { m_pInst = nullptr; }

    virtual void Print(const Info& info, Str& out);
    virtual void Print(const FuncInfo& func, Str& out);
    virtual void Print(const ClassInfo& classInfo, Str& out);
    virtual void Print(const NSInfo& namespaceInfo, Str& out);
    virtual void Print(const ParamListInfo& params, Str& out);
    virtual void Print(const FuncBodyInfo& body, Str& out);
    virtual void Print(const MemberVarInfo& field, Str& out);
    virtual void Print(const BaseClassInfo& base, Str& out);
    virtual void Print(const MemberInfo& member, Str& out);
    virtual void Print(const LocalVarInfo& param, Str& out);
    virtual void Print(const TypeInfo& type, Str& out);
    virtual void PrintSignature(const FuncInfo& func, Str& out);
    virtual void PrintChilds(const ClassInfo& classInfo, Str& out);

    /// These skip empty slots. With `trailing`, the separator also follows the last entry printed.
    static void PrintChilds(const Info& info, Str& out, const char* separator, bool trailing);
    static void PrintIsA(const Info& info, Str& out, const char* separator, bool trailing);
    /// "<NULL>" for an empty slot, nothing for one that does not exist.
    void PrintChild(const Info& info, Str& out, int index);

protected:
    /// The parameter list and the `const` that may follow it.
    void PrintParams(const FuncInfo& func, Str& out);

    PrintConfig& m_Config;

private:
    static inline SourceCodePrinter* m_pInst = nullptr;
};

/// What the active printer makes of an entry.
template <class Entry>
Str PrintEntry(const Entry& entry)
{
    Str text;
    SourceCodePrinter::GetInstance().Print(entry, text);
    return text;
}
