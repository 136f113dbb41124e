#pragma once

#include "parser/model/Info.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// Whether `longer` is `shorter` with more qualifiers in front, each closed by `scope`: `std::string` of `string`,
/// or with ".", `java.lang.Thread` of `Thread`.
bool IsQualifiedFormOf(std::string_view longer, std::string_view shorter, std::string_view scope = "::");

class TypeInfo;

/// What the scope of a class makes of the names in the types of its methods' parameters.
struct OwnNames {
    std::string_view className;
    /// The key of the class template's own arguments ("< T >"), or nothing.
    std::string_view ownArguments;
    /// The keys of the member aliases, by their names.
    std::unordered_map<std::string_view, const TypeInfo*> aliases;
    /// The names of the member types of any layer, aliases or not.
    std::unordered_set<std::string_view> memberTypes;
    /// Whether a name is that of a class of the product, which the global scope holds.
    std::function<bool(std::string_view)> isProductClass;
    /// The names of the parameters of the member alias templates, by the aliases' names.
    std::unordered_map<std::string_view, std::vector<std::string_view>> aliasParams;
    /// For a definition after the class: the names that its header gives the class template's parameters, each with
    /// the class's name for it at the same place, where they differ.
    std::unordered_map<std::string_view, std::string_view> classParams;
};

enum class PointerTypes : std::uint8_t { Plain = 0, Reference = 1, Pointer = 2 };

/// The type of a declaration. Its name is the bare type word of a parsed type (`map`, `int`) and the whole
/// text of a built one. The virtual, static, inline and abstract flags of a return type are its function's.
class TypeInfo : public InfoPrint<TypeInfo, Info> {
public:
    TypeInfo() = default;
    explicit TypeInfo(std::string_view text) : InfoPrint(*Name::GetName(text)) {}
    explicit TypeInfo(Name& name) : InfoPrint(name) {}

    void SetTypeName(Name& name) { SetUnlistedName(name); }

    /// Tells a parsed type all that its tokens say.
    /// `text` is the type as written, without the words static, virtual and inline: "const std::map<int, char>&".
    /// `key` is what `SameType` compares, words parted by one blank, where a qualified name is one word:
    /// "const std::map < int , char > &".
    void SetWritten(std::string_view text, std::string_view key);
    /// Null unless `SetWritten` was called.
    const Name* GetWritten() const { return m_pWritten; }
    /// Writes the template parameters of the function whose parameter this is by their places in the key, so that
    /// `f(T)` of a `template <class T>` is `f(U)` of a `template <class U>`, as for the compiler. An empty name is
    /// a parameter without one. `bounds` holds, by the same places, what a Java type parameter's bound gives its key
    /// (`<T extends Number>` is not `<U>`), or nothing.
    void KeyTemplateParamsByPlace(const std::vector<std::string_view>& names, const std::vector<std::string>& bounds);
    /// Writes the names that a class gives the type of its own parameter as the compiler reads them there, so that
    /// two layers that spell one type in two ways declare one method: a member alias (`Id`, `X::Id`) as the key of
    /// the type it stands for, where that is a name alone, such as `int` or `std::vector<int>`, and the class
    /// template's name with its own parameters (`B<T>` in `template <class T> class B`) as the name alone. A name
    /// without a qualifier is read as the compiler looks it up, where that is known: another member type as qualified
    /// by the class (`Kind` is `Room::Kind`, not `Lamp::Kind`), else a class of the product as qualified by the global
    /// scope (`string` is `::string`, not `std::string`).
    void KeyOwnNames(const OwnNames& own);

    /// The keys agree, but for a qualifier that only one of the two writes (`std::string`, `string`).
    /// A type without a key is compared by its name and pointer kind.
    bool SameType(const TypeInfo& other) const;
    /// The same keys, qualifiers and all.
    bool SameSpelling(const TypeInfo& other) const { return m_pKey ? m_pKey == other.m_pKey : SameType(other); }

    PointerTypes PointerType() const { return m_PointerType; }
    bool IsConst() const { return m_bConst; }
    bool IsVirtual() const { return m_bVirtual; }
    bool IsStatic() const { return m_bStatic; }
    bool IsInline() const { return m_bInline; }
    bool IsAbstract() const { return m_bAbstract; }

    void SetPointerType(PointerTypes type) { m_PointerType = type; }
    void SetConst(bool value) { m_bConst = value; }
    void SetVirtual(bool value) { m_bVirtual = value; }
    void SetStatic(bool value) { m_bStatic = value; }
    void SetInline(bool value) { m_bInline = value; }
    void SetAbstract(bool value) { m_bAbstract = value; }

protected:
    std::unique_ptr<DbNode> CreateDbNode() override { return CreateNode<DbNodeType>(AsString()); }

private:
    /// Writes each word of the key as `rewrite(word, rest)` returns it; `rest` holds the words behind it, of which it
    /// may take some.
    template <class Rewrite>
    void RewriteKey(Rewrite rewrite);

    const Name* m_pWritten = nullptr;
    const Name* m_pKey = nullptr;
    PointerTypes m_PointerType = PointerTypes::Plain;
    bool m_bConst = false;
    bool m_bVirtual = false;
    bool m_bStatic = false;
    bool m_bInline = false;
    bool m_bAbstract = false;
};

/// Something declared with a type, which is also its first child.
template <class Entry>
class DeclInfo : public InfoPrint<Entry, Info> {
public:
    static constexpr int kTypeSlot = 0;

    explicit DeclInfo(Name& name) : InfoPrint<Entry, Info>(name) {}
    DeclInfo(Name& name, TypeInfo& type) : DeclInfo(name) { SetType(&type); }

    TypeInfo* GetType() const { return m_pType; }
    void SetType(TypeInfo* type)
    {
        m_pType = type;
        this->AddChild(type, kTypeSlot);
    }

    bool SameType(const DeclInfo& other) const { return m_pType && other.m_pType && m_pType->SameType(*other.m_pType); }

private:
    TypeInfo* m_pType = nullptr;
};
