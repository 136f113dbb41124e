/*
 * Keeps a copy of each added item so that checkout can list them.
 */
#include <vector>

/// Lists what was bought.
refines class Cart {
public:
    void Add(const Item& item)
    {
        super::Add(item);
        m_Items.push_back(item);
    }

    void Checkout();

private:
    std::vector<Item> m_Items;
};

void Cart::Checkout()
{
    for (const Item& item : m_Items)
        item.Print();
    // Comes last, so the amount to pay stands beneath the items.
    super::Checkout();
}
