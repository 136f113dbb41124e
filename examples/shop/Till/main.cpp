/*
 * Checks out three items with a default-constructed cart; their plain prices sum to 3750 cents.
 */
#include "Cart.h"
#include "Item.h"

int main()
{
    Cart cart;
    cart.Add(Item("tea", 450));
    cart.Add(Item("cup", 900));
    cart.Add(Item("teapot", 2400));
    cart.Checkout();
}
