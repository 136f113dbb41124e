#pragma once

#include "parser/grammar/CRoundBlockParser.h"
#include "parser/tree/NodeBrace.h"
#include "parser/tree/NodeID.h"

/// Adds blocks, the ";" and the words that say what kind of statement follows.
class CBaseParser : public CRoundBlockParser {
public:
    using CRoundBlockParser::CRoundBlockParser;

    bool ProcessToken() override;

protected:
    virtual void OpenCurly();
    virtual void CloseCurly();
    virtual void OnTokSemiColon();
    /// Decides what a block is, and puts it into the tree below `outer`.
    virtual void OnNewBlock(NodeBlock& block, NodeBlock& outer);

private:
    void OnTokTemplate();
    void OnTokTypedef();
    void AddNamespace(NodeID& name, NodeBlock& block, NodeBlock& outer);
};
