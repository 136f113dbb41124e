#pragma once

#include "composer/transform/BodyParseEvents.h"
#include "foundation/Map.h"
#include "parser/tree/TokenIterator.h"

#include <string_view>
#include <vector>

class FuncInfo;
class FuncNode;
class NodeFuncDef;
class TransformedModule;

/// Walks a stretch of code once and reports what composition rewrites in it. It reads no expressions: each construct
/// is told from the tokens next to it. All edits are the receiver's, but for the brackets of a meta variable.
class FuncBodyParser {
public:
    /// The initialiser list and the body.
    FuncBodyParser(NodeFuncDef& def, BodyParseEvents& events);
    /// Some tokens that belong to a function.
    FuncBodyParser(FuncNode& func, Tavik::Token* first, Tavik::Token* last, BodyParseEvents& events);
    /// Code outside any function, where `super` means nothing.
    FuncBodyParser(TokenRange range, BodyParseEvents& events) : m_Events(events), m_Range(range) {}

    static void AddMetaVar(const char* name) { m_MetaVars.Add(name); }
    /// Reports `<name>` and leaves the name without its brackets.
    static void SpellMetaVar(Tavik::Token& less, Tavik::Token& name, Tavik::Token& greater, BodyParseEvents& events);

    /// False when there is nothing to parse.
    bool Parse();

    /// A lambda whose body the walk is in.
    struct OpenLambda {
        /// Its "[".
        Tavik::Token* captures;
        int depth;
    };
    /// The innermost last.
    const std::vector<OpenLambda>& GetOpenLambdas() const { return m_OpenLambdas; }

    /// Whether `new`, and identifiers, are reported. The latter needs the class.
    bool m_bParseNew = false;
    bool m_bParseIds = false;
    TransformedModule* m_pTransformedModule = nullptr;

private:
    /// A variable that hides a method of its name until its block ends.
    struct Variable {
        std::string_view name;
        int depth;
    };

    void OnToken(Tavik::Token& token);
    void ParseSuper(Tavik::Token& super);
    void ParseThis(Tavik::Token& thisToken);
    void ParseNew(Tavik::Token& newToken);
    void ParseOperatorCall(Tavik::Token& keyword);
    void ParseGreater(Tavik::Token& greater);
    void ParseID(Tavik::Token& name);
    void ParseMaker(const Tavik::Token& name, const Tavik::Token* next);
    bool IsTemporaryObject(const Tavik::Token& name, const Tavik::Token* next) const;
    bool IsObjectOutsideBody(const Tavik::Token& name, const Tavik::Token* next) const;
    bool IsMadeForTheMoment(const Tavik::Token& name, const Tavik::Token* next) const;
    void ParseQualifiedName(Tavik::Token& qualifier, Tavik::Token* name);
    void ParseMemberName(Tavik::Token& name, const Tavik::Token* next);
    void ParseClassHead(const Tavik::Token& keyword);
    void SkipThrough(const Tavik::Token* last);
    void EnterBlock(const Tavik::Token& open);
    void LeaveBlock();

    bool CheckSuperCall(TokenRange name) const;
    TransformedModule* GetModule(const char* className) const;
    bool IsStaticMember(const char* className, const Tavik::Token& member) const;

    static inline StringSet m_MetaVars;

    BodyParseEvents& m_Events;
    TokenRange m_Range;
    FuncNode* m_pFunc = nullptr;
    TokenIterator m_It;
    /// The last two tokens of code that the walk has handled.
    Tavik::Token* m_pPrev = nullptr;
    Tavik::Token* m_pPrevPrev = nullptr;
    /// The "]" of the lambda whose captures are being read.
    const Tavik::Token* m_pCapturesEnd = nullptr;
    /// The "[" of the lambda whose body lies ahead, and the "{" of that body.
    Tavik::Token* m_pNextLambda = nullptr;
    const Tavik::Token* m_pNextLambdaBody = nullptr;
    std::vector<OpenLambda> m_OpenLambdas;
    /// The "{" of the local classes that lie ahead. They have a `this` and a `super` of their own, and are skipped.
    std::vector<const Tavik::Token*> m_LocalClasses;
    std::vector<Variable> m_Variables;
    int m_Depth = 0;
    /// The round brackets open, by which the arguments of a constructor's initialiser tell from the names in front.
    int m_Parentheses = 0;
};
