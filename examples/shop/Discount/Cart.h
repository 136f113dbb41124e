/// A tenth off from the third item on.
refines class Cart {
public:
    void Add(const Item& item)
    {
        super::Add(item);
        if (++m_Count >= 3)
            m_Discount += item.Price() / 10;
    }

    int Total() const { return super::Total() - m_Discount; }

private:
    int m_Count = 0;
    int m_Discount = 0;
};
