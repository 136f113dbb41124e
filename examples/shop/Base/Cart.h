/*
 * Sums item prices in cents; Checkout prints whatever Total() yields, refinements of it included.
 */
#include <cstdio>

class Cart {
public:
    void Add(const Item& item) { m_Sum += item.Price(); }
    int Total() const { return m_Sum; }
    void Checkout();

private:
    int m_Sum = 0;
};

void Cart::Checkout()
{
    std::printf("  %-12s %6.2f\n", "to pay", Total() / 100.0);
}
