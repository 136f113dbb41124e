/*
 * Sells three fixed items through a cart composed at run time from base and the named features.
 */
#include "Cart.h"
#include "Item.h"
#include "PlCreate.h"

#include <cstdio>

// The arguments name the features to switch on.
int main(int argc, char** argv)
{
    Flexible shop;
    shop.Add(new base);
    for (int i = 1; i < argc; ++i) {
        // A name that fails here ends the run before any cart exists.
        if (!shop.Add(PlCreate::Create(argv[i]))) {
            std::fprintf(stderr, "no feature %s; there are:\n%s", argv[i], PlCreate::FeatureNames());
            return 1;
        }
    }

    Cart cart(shop);
    cart.Add(Item("tea", 450));
    cart.Add(Item("cup", 900));
    cart.Add(Item("teapot", 2400));
    cart.Checkout();
}
