#pragma once

#include "composer/transform/MethodDispatch.h"

class BaseTransform;
class ClassDB;

/// The half of a CombinedTransform that joins a role to the others. It sends `this` and the calls of the object's own
/// methods to the whole object, and `super` calls to the role below; and it gives the class's interface and the class
/// of the binding unit the methods by which such calls arrive.
class DecoratorTransform {
public:
    explicit DecoratorTransform(BaseTransform& transform) : m_Transform(transform) {}

    /// The name of the roles' base class.
    static Str GetDecoratorName(const char* className) { return Str(className) + "__Decorator"; }
    /// Whether the name is that of a class that the header of a class bound at run time holds beside its roles, the
    /// roles' base or the bottom below them (as DelegationInterface.templ spells it).
    static bool IsGlueClassName(const char* className, const Str& name)
    {
        return name == GetDecoratorName(className) || name == Str(className) + "__Bottom";
    }
    /// `new Shape` becomes `product.New_Shape()`.
    static void CreateFactoryMethodInvocation(Tavik::Token& newToken, Tavik::Token& className, const Str& product);

    bool FuncInSameBindingUnit(const FuncInfo& func) const;
    /// That of the function being transformed, or null.
    const MethodDispatch::Place* GetPlace() const;

    /// The expression for the whole object.
    Str GetThisName() const;
    void OnTokThis(Tavik::Token& thisToken) const { RenameThis(thisToken); }
    void OnMemberAccess(Tavik::Token* thisToken, Tavik::Token& name) const;
    /// A member of the role itself is reached through `this` as it stands, and a cast of it names the role's class.
    void OnMemberBehindThis(TokenRange object, Tavik::Token& name) const;
    /// The callee for a `super` call that leaves the role; empty when the function refines nothing.
    Str GetSuperFuncName() const;

    void AddInterfaceMethod(const MethodDispatch::Place& place) const;
    void CreateBaseDefinition() const;
    void CreateFactoryMethod() const;

    Str GetHookName(const char* name) const;
    /// Gives the role a getter for each base that was handed to the interface, or for the named one.
    void CreateBaseClassGetter() const;
    void CreateBaseClassGetter(const char* baseName) const;
    ClassDB& GetDB() const;

private:
    void RenameThis(Tavik::Token& thisToken) const { thisToken.text(GetThisName().c_str()); }
    Str AsConstIfNeeded(const char* object) const;
    bool IsMethodOfWholeObject(Tavik::Token& name) const;
    /// False, with another message, for one that the class has already.
    bool AddInterfaceMethodSignature(const Str& signature) const;
    void AddStaticMethodCall(const MethodDispatch::Slot& slot) const;
    void AddBaseClass(const char* baseName, const char* includeName) const;

    BaseTransform& m_Transform;
};
