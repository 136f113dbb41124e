#pragma once

#include <functional>
#include <vector>

#include "composer/transform/BaseTransform.h"

class Name;
class TypeInfo;

/// The static composition. The bodies of all modules are written into one class, so a refined method steps aside under
/// a per-layer name, which the `super` call above it then uses. Refined constructors and destructors become ordinary
/// methods in the same way, and are called without being asked for.
class VarizazTransform : public BaseTransform {
public:
    using BaseTransform::BaseTransform;

    void Init() override;
    bool Transform() override;

    void OnTokSuperCall(Tavik::Token* super, Tavik::Token* separator, Tavik::Token* name) override;

protected:
    Str GetTransformedClassName() const override;
    Str GetTransformedFuncName(FuncInfo& func) override;
    bool RenameFunc(const FuncInfo& func) const override;
    /// What stands before the arguments in a call of what the current function refines; empty when it has none to call.
    virtual Str GetSuperFuncName() const { return m_SuperName; }
    /// What precedes the function's own arguments in that call.
    virtual Str GetSuperCallPrefix() const { return {}; }

    void TransformFuncDefinition(NodeFuncDef& def) override;
    void AddCtorFuncCall(NodeFuncDef& def) override;
    void AddDtorFuncCall(NodeFuncDef& def) override;
    void TransformCtorInitializer(NodeFuncDef& def) override;
    void WarnOfInitializersMovedIntoClass(const NodeFuncDef& source, const NodeFuncDef& target) const;
    static std::vector<NodeFuncDef*> GetDefinitionsInBranches(const FuncInfo& info);
    void ReportConstructorInBranches(const NodeFuncDef& lower) const;
    bool ReportsTopConstructorInBranches(const NodeFuncDef& top, const std::vector<NodeFuncDef*>& lower) const;
    bool ReportsMacroUndefinedBehindInitializers(const NodeFuncDef& lower) const;
    bool ReportsListUnderConditional(const NodeFuncDef& def, const Str& layer, const Str& consequence) const;
    void TransformFuncDecl(const ModuleMethod& method) override;
    void TransformFuncDeclStmt(bool isOutsideClass, NodeFuncDecl& decl) override;
    bool RemoveBase(NodeBaseClass& base) override;
    /// `explicit` belongs to constructors and conversions, not to the plain method that one becomes.
    static void RemoveExplicit(NodeFuncDecl& decl);
    /// "<T, N, Ts...>" for a method declared `template <class T, int N, class... Ts>`, with the names of the
    /// declaration given, since the call that steps aside cannot always deduce them. It stops at a parameter without a
    /// name (an error where a named one follows), and is empty for other functions.
    static Str TemplateArguments(const NodeFuncDecl& decl);

    /// The module whose class head is the one written.
    VUDModule* m_pFirstUnitModule = nullptr;
    bool m_bInlineRefined = true;
    /// Whether a module of the class defines or undefines a macro, which the heads of its methods may use.
    bool m_bClassDefinesMacros = false;
    /// The base class's method of the current definition's name, as its `super` call reaches it: where no layer
    /// below defines the method, that is the method below, which the guard calls while the feature is off.
    Str m_BaseCallee;

private:
    struct Specialization {
        NodeFuncDecl* decl;
        const NodeFuncDecl* primary;
    };
    std::vector<Specialization> FindSpecializations() const;
    const Name* SpecializedName(const NodeFuncDecl& decl) const;
    void CheckTemplateParams() const;
    void ReportNamesOfMethodsDeclaredBehind() const;
    bool ReportsMethodsReadBeforeDefinedBehind() const;
    /// `needs`, where given, picks the composed methods that `text` cannot name in front of their declaration.
    bool ReportsMethodDeclaredBehind(const Tavik::Token& member, TokenRange text, const char* subject,
                                     const char* reader, std::string_view advice,
                                     const std::function<bool(const FuncInfo&)>& needs = {}) const;
    void HandAnnotationsToHead() const;
    void ReportConditionalRefinement() const;
    void WarnOfDroppedNoexcept() const;
    static bool IsUnderConditional(const NodeFuncDecl& decl);
    static bool IsExplicitSpecialization(const NodeFuncDecl& decl);
    void HandAttributesUp(const NodeFuncDecl& decl, NodeFuncDecl& refining) const;
    void MergeJavaHead();
    void CheckChain() const;
    void WarnOfFieldsLeftOutOfCopy() const;
    bool IsLeftToCompiler() const;
    void ReportDefinitionOutsideModule() const;
    void ReportMixinFieldsDefinedInSources() const;
    void ReportDefinitionInSourcesAbove() const;
    bool IsDefinedAfterAClass() const;
    Str GetNameAsWritten() const;
    Str DescribeDefinitionInSources(const Str& fails, bool defines = false) const;
    Str DescribeDefinitionInSources(std::string_view member, const Str& fails,
                                    std::string_view definingClass = {}) const;
    Str DescribeRefinedModule() const;
    bool HasDirectiveCarriedUp(const NodeFuncDecl& decl) const;
    bool HasHeadsInBranches(const NodeFuncDecl& decl) const;
    Str DescribeCarriedUp(const NodeFuncDecl& decl) const;
    bool HasBranchesThatCarryOtherHeads(const ModuleMethod& method) const;
    void InheritDefaultArguments(NodeFuncDecl& decl) const;
    void HandVirtualUp(const NodeFuncDecl& decl) const;
    void HandPureUp(const NodeFuncDecl& decl) const;
    void UnfreezeBlankFinals(const NodeFuncDecl& constructor) const;
    Str CallOnSelf(const Str& callee) const;
    bool ClassDefinesMacros() const { return m_bClassDefinesMacros; }
    const Str* FindClassMacroText(const Tavik::Token& word) const;
    Str SpecifierSpeltBy(const Tavik::Token& word) const;
    Tavik::Token* FindSpeltSpecifier(const NodeFuncDecl& decl, std::string_view specifier) const;
    void WarnOfMacrosInHead(const NodeFuncDecl& decl) const;
    void MakePlainMethod(NodeFuncDecl& decl) const;
    /// True when it reported the call.
    bool ReportStaticOfBoundBase(const Str& base, const Tavik::Token& name) const;
    /// True when it reported the call.
    bool ReportMissedMethodBelow(Tavik::Token& super, const Tavik::Token& name, const Str& base);
    /// The lower constructors that run as part of the current one, from the top down.
    std::vector<NodeFuncDef*> GetMergedConstructors() const;
    /// Whether the bodies of those take the current constructor's parameter at `index` by lvalue reference.
    bool TakesByReferenceBelow(int index) const;
    void TakeParametersByReferenceBelow() const;

    // Conditional layers (FeatureGuards.cpp).
    void AddFeatureGuard(NodeFuncDef& def);
    bool CanBeGuarded(const NodeFuncDef& def) const;
    void ReportStepAsideFromImplicitCopy(const Str& method, const NodeFuncDef& def) const;
    const Layer* GetThrowingLayerBelow() const;
    bool ReturnsWhatIsBelow(const Str& method, const NodeFuncDecl& decl, const FuncInfo& below) const;
    bool IsDerivedFrom(const TypeInfo* type, const TypeInfo* base) const;
    Str GetGuardFallback(NodeFuncDef& def) const;
    /// What the method calls while its feature is off; empty when nothing is below it.
    Str GetGuardCallee() const;
    /// The same, where the product holds it; null otherwise.
    const FuncInfo* GetGuardCalleeMethod() const;
    /// The method with the current one's name and parameters in the nearest composed base class that has a method of
    /// that name; null where that one has no such overload. `isInProduct` is false where no composed base has the
    /// name, which a base outside the product may then have.
    const FuncInfo* FindBaseMethod(bool& isInProduct) const;
    void InitDynConfigData();
    void FillInMarker(TokenRange range, const char* marker, const Str& text) const;
};
