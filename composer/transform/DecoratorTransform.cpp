/*
 * Rewrites tokens in a role's methods so that calls on the object reach the whole object and
 * `super` calls reach the unit below, and generates the members through which such calls arrive.
 * It keeps no state of its own beyond a reference to the BaseTransform, whose current function,
 * class, module and layer it reads. The function has to be set there before a method's tokens are
 * rewritten, because constness and the dispatch place depend on it. Call sites are edited in
 * place, while generated members go to the class's interface, the layer's decorator and the role's
 * body.
 */
#include "composer/transform/DecoratorTransform.h"

#include "composer/ErrorLog.h"
#include "composer/Layer.h"
#include "composer/TransformedModule.h"
#include "composer/VUDModule.h"
#include "composer/transform/BaseTransform.h"
#include "composer/transform/CodeEdits.h"
#include "composer/transform/CodeText.h"
#include "composer/transform/LayerDecorator.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/ModuleTransform.h"
#include "composer/transform/Templates.h"
#include "parser/project/SimpleTU.h"
#include "parser/tree/NodeClassDef.h"
#include "parser/tree/NodeFuncDecl.h"

#include <algorithm>

using namespace Tavik;

void DecoratorTransform::CreateFactoryMethodInvocation(Token& newToken, Token& className, const Str& product)
{
    Token* next = NextSignificant(&className);
    if (Token* close = IsKind(next, TOK_OPEN_CURLY) ? MatchingBracket(next) : nullptr) {
        // A factory method needs a call's argument list, so `new Shape{3}` has to end as
        // `product.New_Shape(3)`.
        next->text("(");
        close->text(")");
    } else if (!IsKind(next, TOK_OPEN_ROUND)) {
        InsertAfter(className, "()");
    }
    BaseTransform::DeleteToken(newToken);
    className.text((Str(product) << '.' << LayerDecorator::kFactoryPrefix << className.view()).c_str());
}

bool DecoratorTransform::FuncInSameBindingUnit(const FuncInfo& func) const
{
    return m_Transform.m_Module.GetTransformationModule()->GetModuleForMethod(func);
}

const MethodDispatch::Place* DecoratorTransform::GetPlace() const
{
    return m_Transform.m_pFuncInfo ? m_Transform.m_Class.GetDispatch().Find(*m_Transform.m_pFuncInfo) : nullptr;
}

Str DecoratorTransform::GetThisName() const
{
    // `__pFinal` is used as it stands, while the role's `final` member goes through
    // AsConstIfNeeded.
    return m_Transform.SeesProductParams() ? Str("__pFinal") : AsConstIfNeeded("this->final");
}

/// A const method must go on choosing the const overloads.
Str DecoratorTransform::AsConstIfNeeded(const char* object) const
{
    // Without a current function the object counts as non-const.
    return m_Transform.m_Class.GetInterface().AsObject(object,
                                                       m_Transform.m_pFuncInfo && m_Transform.m_pFuncInfo->IsConst());
}

void DecoratorTransform::OnMemberAccess(Token* thisToken, Token& name) const
{
    if (!IsMethodOfWholeObject(name))
        return;
    // For `this->draw()` only the word `this` is replaced and the arrow stays; a bare `draw()`
    // becomes `this->final->draw()`.
    if (thisToken)
        RenameThis(*thisToken);
    else
        InsertBefore(name, GetThisName() + "->");
}

void DecoratorTransform::OnMemberBehindThis(TokenRange object, Token& name) const
{
    if (IsMethodOfWholeObject(name)) {
        // The range ends with the word `this`, so a cast in front of it keeps naming the composed
        // class.
        RenameThis(*object.last);
        return;
    }
    // In the role Shape__Color, `(Shape*)this` becomes `(Shape__Color*)this`, since `this` still
    // points at the role here.
    for (Token& token : object)
        if (IsName(&token) && token.view() == m_Transform.m_Class.GetName())
            token.text(m_Transform.m_ClassName.c_str());
}

bool DecoratorTransform::IsMethodOfWholeObject(Token& name) const
{
    TransformedModule* scope = &m_Transform.m_Class;
    const Token* method = &name;
    // In `Shape::draw` the qualifier selects the class to search and the token behind `::` is the
    // method. A qualifier that names no class of the lineage leaves the code as it is.
    if (const Token* next = NextSignificant(&name); IsKind(next, TOK_COLON_COLON)) {
        const std::vector<TransformedModule*>& lineage = scope->GetLineage();
        scope = m_Transform.GetModule(name.text());
        method = NextSignificant(next);
        if (!method || std::count(lineage.begin(), lineage.end(), scope) == 0)
            return false;
    }
    // The word `operator` alone does not spell the member's name, so no lookup by text is made.
    if (method->is(TOK_OPERATOR))
        return true;
    TransformedModule* owner = scope->FindMemberOwner(method->text());
    // Fields and static calls stay with the role. The owner may be a base, so its own dispatch
    // decides: with a dynamic layer only dispatched methods qualify, otherwise any non-static one
    // does.
    return owner && owner->GetMember(method->text())->IsMethod() && !owner->IsStaticCall(*method) &&
           (!owner->HasDynamicLayer() || owner->GetDispatch().IsDispatched(method->view()));
}

Str DecoratorTransform::GetSuperFuncName() const
{
    // The current function must have a place in the dispatch, as GetPlace() can return null.
    const MethodDispatch::Place& place = *GetPlace();
    // A function that continues a slot finds the same slot in the unit below, through `super`. One
    // that starts a slot refines the slot beneath it, which is called on the final object.
    const MethodDispatch::Slot* slot = place.continuesSlot ? place.slot : place.slot->below;
    if (!slot)
        return {};
    if (!slot->signature.IsStatic())
        return AsConstIfNeeded(place.continuesSlot ? "super" : "final") + "->" + slot->name;
    // The product class's own version of a forward is the one that asks the unit below.
    const Str start =
        place.continuesSlot ? "__spl." + LayerInterface::LayerInterfaceName() + "::" : "__spl.GetFinal().";
    // AddStaticMethodCall declares the forward under the name from this same getter, so both must
    // change together.
    return start + m_Transform.m_Class.GetInterface().GetStaticForwardName(*slot);
}

bool DecoratorTransform::AddInterfaceMethodSignature(const Str& signature) const
{
    const bool isNew = m_Transform.m_Class.GetInterface().AddSignature(signature);
    ErrorLog::PrintMsg("info", (isNew ? "not found: " : "already there: ") + signature, nullptr, 0);
    return isNew;
}

void DecoratorTransform::AddInterfaceMethod(const MethodDispatch::Place& place) const
{
    const MethodDispatch::Slot& slot = *place.slot;
    if (AddInterfaceMethodSignature(slot.signature.Describe(slot.name)))
        m_Transform.m_Class.GetInterface().AddSlot(slot);
    // This stays outside the test above: the forward names this unit's role, so it is needed even
    // if the class already had the signature.
    if (slot.signature.IsStatic())
        AddStaticMethodCall(slot);
}

// Builds two bodies for one forward: `key` passes the call down to the unit below, and `line`
// calls this role's static method.
void DecoratorTransform::AddStaticMethodCall(const MethodDispatch::Slot& slot) const
{
    const ClassInterface& classInterface = m_Transform.m_Class.GetInterface();
    const Str name = classInterface.GetStaticForwardName(slot);
    const Str head = "virtual " + slot.signature.Declare(name);
    const Str arguments = "(" + slot.signature.GetArguments() + ");";

    Str key = head + "{ ";
    // Without a `super_layer` the call moves to the slot beneath, if there is one; otherwise
    // RequireUnitBelow gets the written name, such as "Shape::draw".
    if (slot.below)
        key << "if (!super_layer) return GetFinal()." << classInterface.GetStaticForwardName(*slot.below) << arguments;
    else
        key << "RequireUnitBelow(\"" << m_Transform.m_Class.GetName() << "::" << slot.writtenName->c_str() << "\");";
    key << " return GetSuperDecorator()->" << name << arguments << " }";

    // For a role Shape__Color, a slot `make` and an argument `n`, the body is `return
    // Shape__Color::make(*this, n);`, so the static method receives its unit's object first.
    const Str line = head + "{ return " + m_Transform.m_ClassName + "::" + slot.name + "(" +
                     JoinLists("*this", slot.signature.GetArguments()) + "); }";
    m_Transform.m_Layer.GetDecorator()->AddStaticMethodCall(key, line);
}

void DecoratorTransform::AddBaseClass(const char* baseName, const char* includeName) const
{
    // The unit's modules merge into one role, so the base goes to the head module's class, while
    // the include goes to the module at hand.
    m_Transform.m_Module.GetTransformationModule()->GetHeadModule()->GetMainClass()->AddBaseClass(AccessTypes::Public,
                                                                                                  baseName);
    ModuleIncludes::AddInclude(*m_Transform.m_Module.GetIncludes(), includeName);
}

/// The role may use what the class inherits as protected, and its unit the role's private constructor and statics.
void DecoratorTransform::CreateBaseDefinition() const
{
    TransformedModule& composedClass = m_Transform.m_Class;
    // For Shape the base is Shape__Decorator, but the include names Shape, whose header holds that
    // base.
    AddBaseClass(GetDecoratorName(composedClass.GetName()), composedClass.GetName());
    composedClass.AddInterfaceMethod("friend class " + m_Transform.m_ClassName + ";");
    m_Transform.m_ClassDef.Body()->InsertExpression("\tfriend class " +
                                                    m_Transform.m_Layer.GetDecorator()->GetClassName() + ";");
}

void DecoratorTransform::CreateFactoryMethod() const
{
    const ::Array<Str>& bases = m_Transform.m_RemovedBaseNames;
    // Only the first removed base is passed on, or an empty string if none was removed.
    m_Transform.m_Layer.GetDecorator()->AddFactoryMethod(m_Transform.m_Class.GetName(), m_Transform.m_ClassName,
                                                         bases.IsEmpty() ? Str() : bases[0], "", "");
}

Str DecoratorTransform::GetHookName(const char* name) const
{
    // The layer's name keeps hooks of one method apart: `draw` in layer Color starts as
    // `draw__hook__Color`.
    return BaseTransform::GetTransformedLayerName(Str(name) + "__hook__" + m_Transform.m_Layer.GetLayerName());
}

void DecoratorTransform::CreateBaseClassGetter() const
{
    for (const Str& name : m_Transform.m_RemovedBaseNames)
        CreateBaseClassGetter(name);
}

void DecoratorTransform::CreateBaseClassGetter(const char* baseName) const
{
    // In this template `<CLASS />` takes the removed base and `<BASE />` the composed class.
    m_Transform.m_ClassDef.Body()->InsertExpression(Templates::GetInstance()
                                                        ->GetTemplate("BaseClassGetter")
                                                        .Replace("<CLASS />", baseName)
                                                        .Replace("<BASE />", m_Transform.m_Class.GetName()));
}

ClassDB& DecoratorTransform::GetDB() const
{
    return m_Transform.m_Module.GetParseUnit()->db();
}
