#pragma once

#include "parser/model/Name.h"
#include "parser/tree/GraphNode.h"
#include "parser/tree/Tokens.h"

#include <cstdint>

class NodeToken;

enum class NodeTypes : std::uint8_t {
    Block = 0,
    ID = 1,
    File = 2,
    ClassDecl = 3,
    ClassDef = 4,
    BaseClassDecl = 5,
    BaseClass = 6,
    RoundBrace = 7,
    SquareBrace = 8,
    FuncParams = 9,
    FuncDef = 10,
    FuncDecl = 11,
    InitDecl = 12,
    NSDecl = 13,
    NSDef = 14,
    Token = 15,
    Type = 16,
    Modifier = 17,
    ClassModifier = 18,
    Value = 19,
    Using = 20,
    Keyword = 21,
    Operator = 22,
    VarDecl = 26,
    VariableList = 27,
    Assignment = 28,
    TemplateDef = 29,
    TempleInstanceDef = 30,
};

/// The language of a node's file. These are not the numbers of a module's file type.
enum class NodeLanguage : std::uint8_t { Unknown = 0, Cpp = 1, CSharp = 3, Aspect = 4, Java = 5, Jak = 6 };

NodeLanguage LanguageOfFile(std::string_view path);

inline bool IsJavaLike(NodeLanguage language)
{
    return language == NodeLanguage::CSharp || language == NodeLanguage::Java || language == NodeLanguage::Jak;
}

/// The root of the syntax tree's classes. A node points into the token list of its file, which is the text of record;
/// it owns neither its tokens nor its children.
class Node : public PrintableGraphNode<Node> {
public:
    /// Whether a function that is made inline gets `__forceinline`.
    static inline bool m_bMsVc = false;

    explicit Node(NodeTypes kind) : m_Kind(kind) {}

    NodeTypes GetKind() const { return m_Kind; }
    /// The simple name; null for a node that has none.
    virtual Name* GetName() const { return nullptr; }
    virtual NodeToken* GetNodeToken() { return nullptr; }
    /// A token that stands for the node, or null.
    virtual Tavik::Token* GetToken() const { return nullptr; }
    /// Takes the node out of the text. Nodes that offer no such edit do nothing.
    virtual void DeleteTokens() {}

    /// Found from the place of GetToken(), or of the nearest token that has one.
    NodeLanguage GetLanguage() const;

protected:
    template <class Child>
    Child* Slot(int index) const
    {
        return static_cast<Child*>(GetChild(index));
    }

private:
    NodeTypes m_Kind;
    mutable NodeLanguage m_Language = NodeLanguage::Unknown;
};

inline bool IsKind(const Node* node, NodeTypes kind)
{
    return node && node->GetKind() == kind;
}
