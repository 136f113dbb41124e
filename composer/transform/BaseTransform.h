#pragma once

#include "composer/transform/BodyParseEvents.h"
#include "foundation/Array.h"
#include "foundation/CNoCopyObject.h"
#include "foundation/Str.h"
#include "parser/tree/Tokens.h"

#include <unordered_map>

class FuncBodyParser;
class FuncInfo;
class Layer;
class NodeBaseClass;
class NodeClassDef;
class NodeFuncDecl;
class NodeFuncDef;
class TransformedModule;
class VUDModule;
struct ModuleMethod;

/// The pass that edits one module's tokens so that they become a section of the composed class. Modules are
/// transformed lowest first: whatever a method refines has its new name already.
///
/// This class walks the module and hands the product on to the classes that need it. Whether a single-unit class does
/// is known only after all transforms, so that code is inserted under the condition of the class's flag.
class BaseTransform : public BodyParseEvents, CNoCopyObject {
public:
    explicit BaseTransform(VUDModule& module);

    virtual void Init();
    virtual bool Transform();

    static Str GetTransformedLayerName(const char* layerName);
    static void DeleteToken(Tavik::Token& token) { RemoveToken(token); }
    static void MakeInline(NodeFuncDecl& decl);

    void OnTokThis(Tavik::Token& /*thisToken*/) override {}
    void OnMemberAccess(Tavik::Token* thisToken, Tavik::Token& name) override;
    void OnStaticMemberAccess(Tavik::Token& className, Tavik::Token& name, Tavik::Token& next) override;
    void OnClassInstantiation(Tavik::Token& newToken, Tavik::Token& className) override;
    void OnLocalObject(Tavik::Token& className, Tavik::Token& variable) override;
    void OnTemporaryObject(Tavik::Token& className) override;
    void OnObjectOutsideBody(Tavik::Token& className) override;
    void OnMadeObject(Tavik::Token& className, Tavik::Token& close) override;
    bool OnMetaVar(Tavik::Token& name) override;

protected:
    friend class DecoratorTransform;

    virtual Str GetTransformedClassName() const = 0;
    /// The empty text keeps the name.
    virtual Str GetTransformedFuncName(FuncInfo& func) = 0;
    /// Whether the function makes way, under a name of its own, for a higher one in the same generated class.
    virtual bool RenameFunc(const FuncInfo& func) const = 0;

    virtual void TransformDefinitions();
    virtual void TransformFuncDefinition(NodeFuncDef& def);
    virtual void AddCtorFuncCall(NodeFuncDef& def) = 0;
    virtual void AddDtorFuncCall(NodeFuncDef& def) = 0;
    virtual bool CanParseFuncBody(const NodeFuncDef& /*def*/) const { return true; }
    virtual void TransformCtorInitializer(NodeFuncDef& def);

    virtual void TransformDeclarations();
    virtual void TransformFuncDecl(const ModuleMethod& method);
    /// Called after the renaming, for each declaration of the current function.
    virtual void TransformFuncDeclStmt(bool isOutsideClass, NodeFuncDecl& decl);

    /// Whether the entry was put elsewhere and is to leave this module's head.
    virtual bool RemoveBase(NodeBaseClass& /*base*/) { return false; }
    void RemoveBaseClasses();

    virtual void OnUnresolvedSuperCall(Tavik::Token& super);
    bool IsOnlyAMixin() const;
    Str DescribeNearMissBelow() const;
    Str DescribeMixinBelowNothing() const;
    Str DescribeBelow(const FuncInfo& below) const;
    const FuncInfo* FindOtherConstBelow() const;
    Str DescribeConversionTemplateBelow() const;
    void ReportConversionTemplateBesideOneBelow(const FuncInfo& func) const;
    virtual void OnModuleInstantiation(TransformedModule& created, Tavik::Token& newToken, Tavik::Token& className);

    TransformedModule* GetModule(const char* className) const;
    /// Whether the code being transformed can name the constructor's parameters `__spl` and `__pFinal`.
    bool SeesProductParams() const { return m_bSeesProductParams; }
    /// The expression for the product in the code being transformed. It is empty in a static method that has no
    /// product, whose code stays as it is.
    virtual Str GetProductExpression() const;
    static void InsertFirstParams(NodeFuncDecl& decl, const Str& params, const bool* condition);

    VUDModule& m_Module;
    TransformedModule& m_Class;
    NodeClassDef& m_ClassDef;
    Layer& m_Layer;
    Str m_ClassName = "invalid";
    /// The composed bases that left this module's head for the interface class.
    Array<Str> m_RemovedBaseNames;

    /// The function being transformed; null while it is a field's initial value.
    FuncInfo* m_pFuncInfo = nullptr;
    /// What it refines, placeholders apart, and that function's present name.
    FuncInfo* m_pRefinedFunc = nullptr;
    Str m_SuperName;
    FuncInfo* m_pRefiningFunc = nullptr;
    /// What it was written as: a refined one ends up an ordinary method.
    bool m_bCtor = false;
    bool m_bDtor = false;

    /// False when the call is not one that needs the product. A call that needs it where there is none, and whose
    /// arguments leave no room for one given by hand, is an error.
    bool PassProductToStatic(TransformedModule* owner, Tavik::Token& name);
    /// `written` is the call as the module spells it, `super::Count` or `Shape::Count`; `caller` is the code that
    /// has no product.
    static void ReportStaticWithoutProduct(const Str& written, const Str& owner, const Tavik::Token& name,
                                           const char* caller = "this static method");
    /// Lets the lambdas around the code being parsed capture what the product expression needs.
    void CaptureProduct(const Str& product, const bool* condition);

private:
    void DeleteRefines();
    void SpellMetaVars();
    void RenameClass();
    void OnBeginTransform(FuncInfo* func);
    void ParseBody(NodeFuncDef& def);
    void ParseFieldValues();
    void ReportStaticCallsOutsideTheClass();
    void ReportStaticCallsInDefaultArguments();
    void Parse(FuncBodyParser&& parser, bool seesProductParams);
    void VUD_Transform_TransformFuncDecl(const ModuleMethod& method);
    void TransformCtorDeclStmt(NodeFuncDecl& decl);
    bool TakesProductParams(const NodeFuncDecl& constructor) const;

    void CreateSetSplPtrCall(TransformedModule& created, Tavik::Token& newToken, Tavik::Token& className);
    void PassProduct(const Tavik::Token& className, Tavik::Token& place);
    /// An object of a class bound at run time made where there is no product to pass it.
    void ReportMadeWithoutProduct(const Tavik::Token& className) const;

    bool m_bParseNew = false;
    bool m_bParseIds = false;
    bool m_bSeesProductParams = false;
    /// While it walks a stretch of code.
    const FuncBodyParser* m_pBodyParser = nullptr;
    /// The capture that each lambda was given, by its "[".
    std::unordered_map<const Tavik::Token*, Tavik::Token*> m_ProductCaptures;
};
