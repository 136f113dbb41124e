/*
 * Gathers the factory methods and static method lines of one binding unit and writes them as a
 * class by filling templates. Init comes first, since the names, the first layer and the stack
 * position that it sets are read by the rest. The text then collects in the Add methods; the
 * product class reads the declarations and keys through the getters, and CreateLayerFile turns
 * everything into the unit's file. What is added after that call does not reach the file.
 */
#include "composer/transform/LayerDecorator.h"

#include "composer/Identifier.h"
#include "composer/Layer.h"
#include "composer/LayerStack.h"
#include "composer/transform/CodeText.h"
#include "composer/transform/LayerInterface.h"
#include "composer/transform/Templates.h"

#include <algorithm>

Layer* LayerDecorator::Init(Layer& layer)
{
    const LayerStack& stack = layer.GetStack();
    m_BindingName = layer.GetBindingName();
    m_LayerClassName = GetLayerClassName(m_BindingName);
    m_ClassFile.SetName(m_LayerClassName);
    m_ClassFile.SetOrigin("binding unit " + m_BindingName);
    m_ClassFile.AddInclude(LayerInterface::LayerInterfaceName());

    // The first layer decides, as it does on the folder; which layer asks first is a matter of hash order.
    m_pFirstLayer = stack.GetTopmostLayerOfBindingUnit(this);
    m_bLinkDynamic = m_pFirstLayer->LinkDynamic();
    // The position counts from the start of the stack, and IsBelow compares these numbers: a
    // smaller one lies lower.
    m_StackIndex = static_cast<int>(std::find(stack.begin(), stack.end(), m_pFirstLayer) - stack.begin());
    return m_pFirstLayer;
}

Str LayerDecorator::GetLayerClassName(const Str& bindingName)
{
    return MakeIdentifier(bindingName);
}

LayerDecorator* LayerDecorator::GetSuperDecorator() const
{
    // Before Init there is no first layer, and the answer is null, just as for a unit at the
    // bottom of the stack.
    Layer* below = m_pFirstLayer ? m_pFirstLayer->GetPrevLayer() : nullptr;
    while (below && below->IsMeta())
        below = below->GetPrevLayer();
    return below ? below->GetDecorator() : nullptr;
}

void LayerDecorator::AddFactoryMethod(const Str& classInterface, const Str& className, const Str& baseInterface,
                                      const Str& ctorArgDecl, const Str& ctorArgs)
{
    const Str name = Str(kFactoryPrefix) + classInterface;
    // Leaving here keeps the names, declarations and bodies in step, with one of each per class;
    // the role count is taken from the names.
    if (!m_FactoryMethodNames.Add(name))
        return;

    // Declaration and definition are filled by the same steps, so their names and parameters
    // cannot drift apart.
    const auto fill = [&](const char* templateName) -> Str {
        return Templates::GetInstance()
            ->GetTemplate(templateName)
            .Replace("<CLASS_INTERFACE />", classInterface)
            .Replace("<METHOD_NAME />", name)
            .Replace("<CTOR_ARG_DECL />", ctorArgDecl);
    };
    // The template's closing line break has to go, because CreateDeclaration puts a ";" directly
    // behind the declaration.
    m_FactoryMethods.push_back({name, fill("layer_factorymethod_decl").TrimRight('\n'), classInterface});
    m_ClassFile.AddInclude(className);
    // Each marker begins with `//`, so a template line stays a comment until its marker is
    // removed. With a unit below, `//<IF_SUPER />` goes and the `//<IF_!SUPER />` lines stay dead.
    // The choice is made now, so Init must have run.
    m_FactoryBodies << "\n//factory method for " << classInterface << '\n'
                    << fill("layer_factorymethod")
                           .Replace("<CLASS_NAME />", className)
                           .Replace("<BASE_INTERFACE />", baseInterface)
                           .Replace("<CTOR_ARGS />", ctorArgs)
                           .Replace("<LAYER_NAME />", m_LayerClassName)
                           .Replace(GetSuperDecorator() ? "//<IF_SUPER />" : "//<IF_!SUPER />", "")
                           .Replace(baseInterface.IsEmpty() ? "//<IF_!BASE />" : "//<IF_BASE />", "");
}

void LayerDecorator::AddStaticMethodCall(const Str& key, const Str& line)
{
    if (m_StaticMethodKeys.Add(key))
        m_StaticMethodLines << '\t' << line << '\n';
}

void LayerDecorator::GetFactoryMethodDecls(MapStringToString& declarations) const
{
    for (const FactoryMethod& method : m_FactoryMethods)
        declarations.SetAt(method.name, method.declaration);
}

void LayerDecorator::GetStaticMethods(StringSet& keys) const
{
    // The product class takes the keys themselves as lines of code, and the set keeps a method
    // that several units share to one line.
    for (const Str& key : m_StaticMethodKeys)
        keys.Add(key);
}

void LayerDecorator::CreateLayerFile()
{
    // The flag is tested and set in one step.
    if (std::exchange(m_bFileWritten, true))
        return;
    const Str declaration = CreateDeclaration();
    Str entryPoint = Templates::GetInstance()->GetTemplate("layerImplCpp").Replace("<LAYER_NAME />", m_LayerClassName);
    if (m_bLinkDynamic)
        entryPoint.Replace("//<IF_DYNAMIC_LINK />", "");
    m_ClassFile.SetImplText(m_FactoryBodies + entryPoint);
    m_ClassFile.WriteClass(m_pFirstLayer->GetOutDir(), declaration);
}

Str LayerDecorator::CreateDeclaration() const
{
    Str declarations;
    Str roles;
    // For the class `Stack` this adds `else if (strcmp(name,"Stack")==0) return
    // New_Stack_Role();`. As each branch begins with `else`, the template has to supply an `if` in
    // front of them.
    for (const FactoryMethod& method : m_FactoryMethods) {
        declarations << method.declaration << ";\n";
        roles << "\n\t\telse if (strcmp(name,\"" << method.classInterface << "\")==0) return " << method.name
              << "_Role();";
    }

    Str text = Templates::GetInstance()->GetTemplate("layerImpl");
    if (m_pFirstLayer->GetStack().GetEquation().HasMopInfo())
        text.Replace("//<IF_META_INFO />", "");
    // The class name is an identifier made from the binding name; the print name is the binding
    // name itself, escaped for use in a string literal.
    return text.Replace("<LAYER_NAME />", m_LayerClassName)
        .Replace("<INTERFACE_NAME />", LayerInterface::LayerInterfaceName())
        .Replace("<LAYER_PRINT_NAME />", EscapeForLiteral(m_BindingName))
        .Replace("<ROLE_COUNT />", Str() << m_FactoryMethodNames.GetCount())
        .Replace("<FACTORY_METHOD_DECLS />", declarations + m_StaticMethodLines)
        .Replace("<GENERAL_FACTORY_METHODS />", roles);
}
