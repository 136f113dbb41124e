/*
 * Writes the header of the product class from what the binding units have collected. The
 * constructor does all the work at once, so every layer's decorator must already hold its factory
 * and static methods. AddDelegations merges these over the whole stack and adds them as class
 * lines.
 */
#include "composer/transform/LayerInterface.h"

#include "composer/Identifier.h"
#include "composer/TransformedModule.h"
#include "composer/VudParseProject.h"
#include "composer/transform/InterfaceCreator.h"
#include "composer/transform/LayerDecorator.h"

LayerInterface::LayerInterface(LayerStack& stack) : m_pStack(&stack)
{
    CreateLayerDecorator();
}

Str LayerInterface::LayerInterfaceName()
{
    return MakeIdentifier(VudParseProject::GetInstance()->GetEquationName());
}

void LayerInterface::CreateLayerDecorator() const
{
    const Str name = LayerInterfaceName();
    InterfaceCreator product(name, "equation " + m_pStack->GetEquationName());
    product.AddBase("Feature");
    product.AddInclude("Feature");
    product.AddMethod(name + "&", "GetFinal", "", Str().Format("{ return *((%s*)final); }", name.c_str()), false,
                      AccessTypes::Public);
    product.AddMethod(name + "*", "GetSuperDecorator", "", Str().Format("return (%s*)super_layer;", name.c_str()),
                      false, AccessTypes::Protected);
    // The lines added from here on are raw text without an access level of their own, so the label
    // has to precede them.
    product.AddClassLines("public:");
    AddDelegations(product);
    for (TransformedModule* composedClass : m_pStack->GetClasses())
        composedClass->GetInterface().DeclareStaticMethodTypes(product);
    product.WriteFile(m_pStack->GetOutDir());
}

void LayerInterface::AddDelegations(InterfaceCreator& product) const
{
    MapStringToString factoryMethods;
    StringSet staticMethods;
    // Layers of one unit share a decorator, which is therefore asked repeatedly; the map and the
    // set absorb the repeats.
    for (Layer* layer : *m_pStack) {
        layer->GetDecorator()->GetFactoryMethodDecls(factoryMethods);
        layer->GetDecorator()->GetStaticMethods(staticMethods);
    }

    for (const auto& [methodName, declaration] : factoryMethods) {
        product.AddClassLines(Templates::GetInstance()
                                  ->GetTemplate("layer_factorymethod_delegation")
                                  .Replace("<METHOD_DECL />", declaration)
                                  .Replace("<INTERFACE_NAME />", LayerInterfaceName())
                                  .Replace("<METHOD_NAME />", methodName));
        // Cutting off the four characters of `New_` leaves the class name: `New_Stack` gives a
        // forward declaration of `Stack`.
        product.AddForward(methodName.From(LayerDecorator::kFactoryPrefix.size()));
    }
    for (const Str& forward : staticMethods)
        product.AddClassLines(forward);
}
