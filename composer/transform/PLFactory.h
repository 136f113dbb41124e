#pragma once

#include "foundation/Array.h"
#include "foundation/Str.h"

class LayerDecorator;
class LayerStack;

/// Generates PlCreate, which makes a product's units by name, when some module refers to it. Constructing it writes
/// the class.
class PLFactory {
public:
    static constexpr const char* kClassName = "PlCreate";

    explicit PLFactory(LayerStack& stack);

    /// Appends the names of the classes generated here.
    static void GetClassNames(StringArray& names) { names.Add(kClassName); }
    static Str PLFactoryName(LayerStack& stack);

private:
    void CreateFactory() { CreateInstanceMethod(); }
    void CreateInstanceMethod();
    /// The name that FeatureNames lists makes the unit, and its short name too unless another unit took that.
    void CreateDecoratorInstanceMethod(const LayerDecorator& unit, bool takesShortName);

    LayerStack* m_pStack;
    Str m_LayerCreateTemplate;
    Str m_LayerCreateDllTemplate;
    Str m_CreateLayerBody;
    Str m_FeatureNames;
};
