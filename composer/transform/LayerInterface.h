#pragma once

#include "foundation/Str.h"

class InterfaceCreator;
class LayerStack;

/// Generates the product class, named after the equation. It is the base of every unit's class and hands each factory
/// method and each static method of a class bound at run time to the unit below. Constructing it writes the header.
class LayerInterface {
public:
    /// In angle brackets, this stands for the product class in a method's body.
    static constexpr const char* kMetaVar = "SplType";

    explicit LayerInterface(LayerStack& stack);

    /// The name of the product class.
    static Str LayerInterfaceName();

private:
    void CreateLayerDecorator() const;
    void AddDelegations(InterfaceCreator& product) const;

    LayerStack* m_pStack;
};
