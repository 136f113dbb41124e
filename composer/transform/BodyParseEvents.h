#pragma once

#include "parser/tree/Tokens.h"

/// Receives from a FuncBodyParser the constructs of a method body that composition may have to rewrite.
class BodyParseEvents {
public:
    virtual ~BodyParseEvents() = default;

    /// `super::f` inside f. The name of an operator is given by its first token.
    virtual void OnTokSuperCall(Tavik::Token* super, Tavik::Token* separator, Tavik::Token* name) = 0;
    /// A `this` that is not followed by "->".
    virtual void OnTokThis(Tavik::Token& thisToken) = 0;
    /// `this` reached through brackets or a named cast: `(*this).f()`, `const_cast<Shape*>(this)->m_N`. The object
    /// runs from its first token to `this`; `name` is the first token after the "." or "->".
    virtual void OnMemberBehindThis(TokenRange object, Tavik::Token& /*name*/) { OnTokThis(*object.last); }
    /// A call of a method of the object itself: `f()`, `Base::f()`, or either behind `this->`. `name` is the first
    /// token after the arrow; without one `thisToken` is null.
    virtual void OnMemberAccess(Tavik::Token* thisToken, Tavik::Token& name) = 0;
    /// `Class::member`, and the token that follows it.
    virtual void OnStaticMemberAccess(Tavik::Token& className, Tavik::Token& name, Tavik::Token& next) = 0;
    /// `new` and the token that follows it.
    virtual void OnClassInstantiation(Tavik::Token& newToken, Tavik::Token& className) = 0;
    /// A statement that declares a variable of a composed class, and may declare more behind the first.
    virtual void OnLocalObject(Tavik::Token& className, Tavik::Token& variable) = 0;
    /// `Shape()` or `Shape{}`: a composed class made for the moment.
    virtual void OnTemporaryObject(Tavik::Token& className) = 0;
    /// The same in a field's value or a constructor's initialiser, where it is no argument in braces.
    virtual void OnObjectOutsideBody(Tavik::Token& /*className*/) {}
    /// `std::make_unique<Shape>(...)` of a class that is not bound at run time, and the ">" behind its name.
    virtual void OnMadeObject(Tavik::Token& /*className*/, Tavik::Token& /*close*/) {}
    /// `Base::member` that names no static member and calls nothing, such as a field of a base.
    virtual void OnQualifiedName(Tavik::Token& /*qualifier*/, Tavik::Token& /*name*/) {}
    /// The name of a meta variable, written in angle brackets. The parser removes those.
    virtual bool OnMetaVar(Tavik::Token& /*name*/) { return false; }
};
