#include <string>

/// Something for sale. Prices are in cents.
class Item {
public:
    Item(const std::string& name, int price) : m_Name(name), m_Price(price) {}

    const std::string& Name() const { return m_Name; }
    int Price() const { return m_Price; }

private:
    std::string m_Name;
    int m_Price;
};
