#pragma once

#include "composer/transform/ClassFile.h"
#include "foundation/Array.h"
#include "foundation/CNoCopyObject.h"

#include <vector>

class Layer;

/// Generates the class of one binding unit: the object that a program adds to its product, which makes the unit's
/// roles and forwards its static methods. Layers lie in the same unit exactly when they have the same decorator.
class LayerDecorator : CNoCopyObject {
public:
    /// The factory method of a class is named with this and the class's name.
    static constexpr std::string_view kFactoryPrefix = "New_";

    /// Binds the decorator to the layer's unit and returns the unit's first layer.
    Layer* Init(Layer& layer);
    static Str GetLayerClassName(const Str& bindingName);

    const Str& GetBindingName() const { return m_BindingName; }
    const Str& GetClassName() const { return m_LayerClassName; }
    bool IsLinkDynamic() const { return m_bLinkDynamic; }
    /// The unit of the nearest layer below this unit's first one, meta layers apart; null when there is none.
    LayerDecorator* GetSuperDecorator() const;
    /// Whether the unit's first layer stands below the other's. A product stacks its units in that order.
    bool IsBelow(const LayerDecorator& other) const { return m_StackIndex < other.m_StackIndex; }

    /// `className` is the unit's role in objects of the class `classInterface`. Only the first call for a class counts.
    void AddFactoryMethod(const Str& classInterface, const Str& className, const Str& baseInterface,
                          const Str& ctorArgDecl, const Str& ctorArgs);
    /// `key` is the method of the product class and `line` its override here. Only the first call for a key counts.
    void AddStaticMethodCall(const Str& key, const Str& line);

    /// Enters each declaration under its method's name.
    void GetFactoryMethodDecls(MapStringToString& declarations) const;
    void GetStaticMethods(StringSet& keys) const;

    /// Only the first call writes.
    void CreateLayerFile();

private:
    struct FactoryMethod {
        Str name;
        Str declaration;
        Str classInterface;
    };

    Str CreateDeclaration() const;

    Str m_BindingName;
    Str m_LayerClassName;
    StringSet m_FactoryMethodNames;
    std::vector<FactoryMethod> m_FactoryMethods;
    Str m_FactoryBodies;
    StringSet m_StaticMethodKeys;
    Str m_StaticMethodLines;
    ClassFile m_ClassFile;
    Layer* m_pFirstLayer = nullptr;
    int m_StackIndex = 0;
    bool m_bLinkDynamic = false;
    bool m_bFileWritten = false;
};
