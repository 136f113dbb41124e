#pragma once

#include "parser/tree/FirstAndLastToken.h"
#include "parser/tree/NodeToken.h"

#include <memory>
#include <vector>

/// A name as written, with its qualifiers. An operator's name is spelled "operator +", "operator ()" or
/// "operator const char*" and covers all its tokens; template arguments after the last part are not covered.
class NodeID : public Node, public FirstAndLastToken {
public:
    /// The qualified name needs at least one part.
    NodeID(QualName& qualName, const Modifiers& modifiers, Tavik::Token* first, Tavik::Token* last);

    /// Begins with the classes and namespaces that the name stands in.
    QualName* GetQualName() const { return m_pQualName; }
    Name* GetName() const override { return m_pName; }
    Str AsString() const override { return m_pName->c_str(); }
    Tavik::Token* GetToken() const override { return GetFirstToken(); }
    void DeleteTokens() override { DeleteAllTokens(); }

    /// The modifier words between the previous name or type and this name.
    const Modifiers& GetModifiers() const;
    bool HasModifier(Tavik::CTokens kind) const { return FindModifier(GetModifiers(), kind) != nullptr; }

    bool IsOperator() const;
    /// Whether a qualifier is written.
    bool IsQualified() const;
    /// The tokens after the qualifiers and a destructor's "~".
    TokenRange GetSimpleNameTokens() const;

    /// Gives the node a name such as "f" or "X::f"; a destructor's "~" is dropped from it. With `rewriteTokens` the
    /// parts overwrite, from the right, those that are written: no qualifier is added and none removed.
    bool Rename(const char* text, bool rewriteTokens);

private:
    std::vector<Tavik::Token*> GetQualifierTokens() const;
    void RewriteSimpleName();

    /// Null without modifiers, as most names have none.
    std::unique_ptr<const Modifiers> m_pModifiers;
    Name* m_pName;
    QualName* m_pQualName;
};
