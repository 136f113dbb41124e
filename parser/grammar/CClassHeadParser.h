#pragma once

#include "parser/grammar/CBaseParser.h"
#include "parser/tree/NodeClassDef.h"

/// Adds the heads of classes, refinements, aspects, enums, unions and namespaces, base lists and access words.
class CClassHeadParser : public CBaseParser {
public:
    using CBaseParser::CBaseParser;

    bool ProcessToken() override;

protected:
    void OnTokColon() override;
    void OnTokID() override;
    void OnNewBlock(NodeBlock& block, NodeBlock& outer) override;

    /// Whether the current token begins the name in the head that is being read.
    bool IsAtHeadName() const;

private:
    void OnStructureKeyword();
    void AddStructureKeyword();
    void OnClassAccessModifier();
    void OnUnnamedHead();
    void OnHeadName();
    bool IsLastNodeKeyword() const;

    NodeClassDef* AddClass(NodeID& name);
    Tavik::Token* GetHeadStart(const NodeKeyword& keyword) const;
    NodeBaseClassDecl* ParseBaseClassDecl(AccessTypes defaultAccess);
    NodeBaseClass* ParseBaseClass(NodeBaseClassDecl& bases, Tavik::CTokens accessKind, Tavik::Token* first);
    void ParseBaseTemplDecl(NodeBaseClass& base, Tavik::Token& close);
};
