#pragma once

#include "parser/model/ClassInfo.h"
#include "parser/tree/FirstAndLastToken.h"
#include "parser/tree/Node.h"

/// A bracketed stretch, from the opening to the closing bracket. Its children are what was declared in it.
class NodeBrace : public Node, public FirstAndLastToken {
public:
    NodeBrace(NodeTypes kind, char open, char close) : Node(kind), m_Open(open), m_Close(close) {}

    /// What names the stretch: the class or namespace of a body, the name before a "(". May be null.
    Node* GetIdNode() const { return m_pIdNode; }
    void SetIdNode(Node* node) { m_pIdNode = node; }

    Str AsString() const override { return Str() << m_Open << Node::AsString() << m_Close; }

    /// Puts the text right after the opening bracket.
    void InsertExpression(const char* text) const
    {
        if (GetFirstToken())
            InsertAfter(*GetFirstToken(), text);
    }

private:
    char m_Open;
    char m_Close;
    Node* m_pIdNode = nullptr;
};

/// "{" ... "}"
class NodeBlock : public NodeBrace {
public:
    explicit NodeBlock(NodeTypes kind = NodeTypes::Block) : NodeBrace(kind, '{', '}') {}
};

/// "(" ... ")"
class NodeRoundBrace : public NodeBrace {
public:
    explicit NodeRoundBrace(NodeTypes kind = NodeTypes::RoundBrace) : NodeBrace(kind, '(', ')') {}
};

/// "[" ... "]"
class NodeSquareBrace : public NodeBrace {
public:
    explicit NodeSquareBrace(NodeTypes kind = NodeTypes::SquareBrace) : NodeBrace(kind, '[', ']') {}
};

/// A whole file: the root of its tree.
class NodeFile : public NodeBlock {
public:
    explicit NodeFile(Name& name) : NodeBlock(NodeTypes::File), m_Info(name) {}

    FileInfo* GetInfo() { return &m_Info; }

private:
    FileInfo m_Info;
};
