/// Orders below 50.00 pay for their delivery.
refines class Cart {
public:
    int Total() const
    {
        const int goods = super::Total();
        return goods < 5000 ? goods + 490 : goods;
    }
};
