#pragma once

#include "parser/grammar/CClassParserState.h"
#include "parser/grammar/LookAhead.h"
#include "parser/grammar/ParseConfig.h"
#include "parser/grammar/ScopeParsers.h"
#include "parser/grammar/TypeDescriber.h"
#include "parser/model/ClassDB.h"
#include "scanner/TokenProvider.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// What has been read of a declaration, or of one parameter.
struct Declaration {
    /// What has been read of one of the names that it declares.
    struct Name {
        /// Its first token when another name came before: the "*" in `int a, *b`.
        Tavik::Token* first = nullptr;
        /// The token after which the name stands, or would; set once that place has been passed.
        Tavik::Token* before = nullptr;
        NodeID* node = nullptr;
        /// The token that a value follows.
        Tavik::Token* assign = nullptr;
        int openGroups = 0;
        bool followsComma = false;
        bool isComplete = false;
    };

    Tavik::Token* first = nullptr;
    Tavik::Token* typeFirst = nullptr;
    /// The word that names the type.
    Tavik::Token* typeWord = nullptr;
    /// The last token of the part of the type that all its names share.
    Tavik::Token* sharedTypeLast = nullptr;
    NodeType* type = nullptr;
    NodeVarDecl* varDecl = nullptr;
    Name name;
};

/// What the look ahead has found out about the statement being read.
struct Statement {
    StructureHead head;
    /// The "{" that opens a class, a namespace, a function, or a block whose declarations count.
    Tavik::Token* body = nullptr;
    /// Set from the "(" of a function's parameters until its declaration is made.
    std::optional<FuncEnd> function;
    bool isTemplate = false;
    /// The "<" of a Java or C# method's type parameters.
    Tavik::Token* typeParams = nullptr;
    bool isTypedef = false;
    bool isFriend = false;
};

/// All that the parser knows while it walks the tokens of one file. The scope parsers have no state of their own.
class CParserState {
public:
    explicit CParserState(ParsePool& pool) : m_Pool(pool) {}

    void SetDB(ClassDB& db) { m_pDB = &db; }
    ClassDB* GetDB() const { return m_pDB; }
    void SetFileDB(ClassDB& db) { m_pFileDB = &db; }
    void SetFileName(const Str& path);
    Name* GetFileName() const { return m_pFileName; }
    NodeLanguage GetLanguage() const { return m_Language; }
    bool IsJavaLike() const { return ::IsJavaLike(m_Language); }
    ParseConfig& GetConfig() { return m_Config; }
    /// Begins a file at the provider's token. From there on the state follows the links of the token list.
    void Init(Tavik::TokenProvider& provider, NodeFile& file);

    ParsePool& GetPool() const { return m_Pool; }
    template <class T, class... Args>
    T& Make(Args&&... args)
    {
        return m_Pool.Make<T>(std::forward<Args>(args)...);
    }

    // Tokens. The state stands on significant ones only.

    /// False at the end of the file and after a fatal error.
    bool Next();
    Tavik::Token* GetActToken() const { return m_pToken; }
    /// TOK_ID also for a keyword that is used as a name.
    int GetActKind() const { return m_Kind; }
    Tavik::Token* GetLastSignificant() const { return m_pLastSignificant; }
    /// The token comes next; null ends the file.
    void SkipTo(Tavik::Token* token);
    /// The token becomes the current one without being handed to a parser.
    void SkipThrough(Tavik::Token& token) { m_pToken = &token; }
    /// The next token of that kind comes next or, with `stopAtSignificant`, the next significant one of any kind.
    void SkipUntil(Tavik::CTokens kind, bool stopAtSignificant);
    /// From an opening bracket through the closing one; false, without a move, when there is none.
    bool SkipBlock();
    /// The same for a "{", where a missing "}" is a fatal error.
    bool SkipCurlyBlock();

    // Scopes

    template <class ScopeKind, class NodeKind>
    void EnterScope(NodeKind& node)
    {
        m_AllScopes.push_back(std::make_unique<ScopeKind>(node));
        EnterScope(*m_AllScopes.back());
    }
    void LeaveScope();
    Scope& GetActScope() const { return *m_Scopes.back(); }
    Scope& GetFileScope() const { return *m_Scopes.front(); }
    bool InFuncScope() const { return GetActScope().IsFuncScope(); }
    bool InAsm() const { return GetActScope().IsAsmScope(); }
    /// Follows the first `count` names from a scope or, failing that, from the file's.
    Scope* FindScope(Scope* start, const Array<Name*>& names, int count) const;
    /// The class of this file that the qualifiers of a name stand for, or null.
    NodeClassDef* FindQualifyingClass(const NodeID& name) const;
    CClassParserState& GetClassState() { return m_ClassState; }
    CRoundBlockParser* GetParser() const { return m_pParser; }

    // Blocks and brackets

    NodeBlock& GetActBlock() const { return *m_Blocks.back().block; }
    /// Opens a block at the current token. A scope entered from now on ends with it.
    void AddBlock(NodeBlock& block);
    void CloseCurly();
    void OpenRound();
    void CloseRound();
    void OpenSquare();
    void CloseSquare();
    void CloseNotCurlyBraces();
    bool InRound() const { return !m_RoundBraces.empty(); }

    // Names. The tokens of a name are pending until it is known whether it names a type or what is declared.

    void OnTokID() { OnIdToken(); }
    void OnTokOperator() { OnIdToken(); }
    /// The current token is a part of an operator's name.
    void OnOperatorName() { m_PendingName.push_back(m_pToken); }
    /// The current token is a "::" or the like: the next word belongs to the same name.
    void OnNameSeparator();
    /// Makes a name that was found by looking ahead the pending one, and moves to its last word.
    void TakeName(const WrittenName& name, Tavik::Token* before);
    const std::vector<Tavik::Token*>& GetPendingName() const { return m_PendingName; }
    bool IsNameContinued() const { return m_bNameContinued; }
    Tavik::Token* GetLastID() const { return m_PendingName.empty() ? nullptr : m_PendingName.back(); }
    void ResetID();
    /// The name of the token's text, as `Name::GetName` gives it.
    Name* NameOf(const Tavik::Token& token);
    /// Null when no name is pending.
    NodeID* CreateIDNode();
    /// The name in the current statement that ends with this token, or null.
    NodeID* GetIdNode(const Tavik::Token& token) const;

    // The nodes of the current statement. A closed pair of round brackets counts as one.

    void AddNode(Node& node) { m_Nodes.push_back(&node); }
    void AddKeyword(NodeKeyword& keyword);
    void AddModifier(NodeModifier& modifier);
    void AddOperator(NodeOperator& node);
    NodeKeyword* GetLastKeyword() const { return m_pLastKeyword; }
    /// Counted from the newest, which is 1; null beyond the oldest.
    Node* GetLastNode(int distance = 1) const;
    /// The distance of the newest name; 0 without one.
    int GetLastIDOrOperatorPos() const;
    void RemoveFromLastTokens(int count) { m_Nodes.resize(m_Nodes.size() - count); }
    Node* GetFromActStatement(NodeTypes kind) const;
    Statement& GetStatement() { return m_Statement; }
    void ResetActStatement();

    // Declarations

    Declaration& GetDeclaration() { return m_Declaration; }
    /// The declaration's type begins after the current token, unless it has begun.
    void EndPrefix();
    /// Makes a name, or without one the current token, the declaration's type or a further word of it.
    NodeType* CreateType(NodeID* name);
    /// The same for the pending name, if there is one.
    void NameIsType();
    /// The place of the declared name has been passed: it is the pending one, or there is none.
    void PassName();
    /// The type of the name being declared, with its range and texts set; null when the declaration has none.
    NodeType* CompleteType(TokenRange suffix);
    void CreateVarDecl();
    /// Adds the name being declared to the variable declaration, once.
    void CompleteVariable();
    void CloseVarDecl();
    /// After a ",": another name with the same type follows.
    void BeginNextName();

    NodeInitDecl* GetInitDecl() const { return m_pInitDecl; }
    void SetInitDecl(NodeInitDecl& init) { m_pInitDecl = &init; }
    void AddFuncDecl(NodeFuncDecl& decl);
    void AddFuncDef(NodeFuncDef& def);
    void AddClass(NodeClassDef& classDef);
    void AddNS(NodeNSDef& space) { m_pDB->AddNamespace(space); }

    // Templates

    void OnTemplateDef();
    void CloseTemplateDef();
    /// The header whose ">" is still to come, or null.
    NodeTemplateDef* TemplateDef() const { return m_pOpenTemplate; }
    NodeTempleInstanceDef& CreateTemplInstDef(const NodeID& name) { return Make<NodeTempleInstanceDef>(name); }

    // Errors

    void OnError(const char* message, bool isFatal);
    /// Reports, as fatal, that the file ends inside what is named.
    void OnEndOfFile(const char* inside);
    /// Whether no token behind this one ends a statement or closes a bracket, so that the file ends inside whatever it
    /// stands in. The tokens behind the last that does are gathered once for the file.
    bool RunsToTheEndOfTheFile(const Tavik::Token& token);
    /// After the last token: no block may be open.
    void CheckEndOfFile();
    bool FatalError() const { return m_bFatalError; }

private:
    struct OpenBlock {
        NodeBlock* block;
        size_t scopeCount;
        /// What stood before the "{"; names may be declared after the "}" of a class.
        Declaration declaration;
        bool isTypedef;
    };
    struct OpenRoundBrace {
        NodeRoundBrace* brace;
        size_t nodeCount;
        Declaration outerDeclaration;
    };

    void UpdateLastToken();
    Tavik::Token* SkipPreProcessor(const Tavik::Token& head) const;
    int KindInContext() const;

    void EnterScope(Scope& scope);
    void OnScopeChanged(const Scope* left);
    void UpdateParser();
    void OnClassEnd();
    void SkipHandlers(NodeFuncDef& def);
    void ResumeDeclaration(const OpenBlock& body);

    void OnIdToken();
    void GetQualNames(Array<Name*>& names);
    QualName* GetQualName();
    void AddMemberVar(NodeAssignment& variable, NodeType& type);
    static void PrintError(const char* text);

    ParsePool& m_Pool;
    ParseConfig m_Config;
    ClassDB* m_pDB = nullptr;
    ClassDB* m_pFileDB = nullptr;
    Name* m_pFileName = nullptr;
    NodeLanguage m_Language = NodeLanguage::Unknown;
    bool m_bFatalError = false;

    Tavik::Token* m_pToken = nullptr;
    Tavik::Token* m_pLastSignificant = nullptr;
    int m_Kind = Tavik::TOK_NONE;
    /// False while m_pToken is still to be delivered.
    bool m_bStarted = false;

    std::vector<std::unique_ptr<Scope>> m_AllScopes;
    std::vector<Scope*> m_Scopes;
    std::unordered_map<const Name*, std::vector<NodeClassDef*>> m_ClassesByName;
    CClassParserState m_ClassState;
    std::vector<OpenBlock> m_Blocks;
    std::vector<OpenRoundBrace> m_RoundBraces;
    const Tavik::List* m_pTailOf = nullptr;
    std::unordered_set<const Tavik::Token*> m_Tail;
    std::vector<NodeSquareBrace*> m_SquareBraces;

    std::vector<Tavik::Token*> m_PendingName;
    Tavik::Token* m_pNameFirst = nullptr;
    Tavik::Token* m_pBeforeName = nullptr;
    bool m_bNameContinued = false;
    Modifiers m_PendingModifiers;
    Array<Name*> m_NameParts;
    /// The names of texts met in this file, by the address of the interned text, which is one for each text: a name is
    /// looked up for most words, and most words repeat a few texts. Emptied for each file, and so kept small.
    struct KnownName {
        const char* text = nullptr;
        Name* name = nullptr;
    };
    std::array<KnownName, 64> m_KnownNames;

    Statement m_Statement;
    Declaration m_Declaration;
    std::vector<Node*> m_Nodes;
    std::vector<MemberVarInfo*> m_MemberVars;
    NodeKeyword* m_pLastKeyword = nullptr;
    NodeInitDecl* m_pInitDecl = nullptr;
    NodeTemplateDef* m_pOpenTemplate = nullptr;
    NodeTemplateDef* m_pClosedTemplate = nullptr;
    TypeDescriber m_TypeDescriber;

    CGlobalScopeParser m_GlobalParser{*this};
    CClassBodyParser m_ClassParser{*this};
    CAspectParser m_AspectParser{*this};
    CFuncBodyParser m_FuncParser{*this};
    CRoundBlockParser* m_pParser = &m_GlobalParser;
};
