#pragma once

#include <utility>

namespace Tavik {

/// The base of a record that SmartPtr handles share.
class RefCnt {
public:
    RefCnt() = default;
    RefCnt(const RefCnt&) = delete;
    RefCnt& operator=(const RefCnt&) = delete;
    virtual ~RefCnt() = default;

private:
    friend class SmartPtr;

    int m_Count = 0;
};

/// A counting handle; the last one to let go of a record destroys it.
class SmartPtr {
public:
    SmartPtr() = default;
    SmartPtr(const SmartPtr& other) { data(other.m_pRecord); }
    ~SmartPtr() { clear(); }

    SmartPtr& operator=(const SmartPtr& other)
    {
        if (this != &other)
            data(other.m_pRecord);
        return *this;
    }

    RefCnt* data() const { return m_pRecord; }

    void data(RefCnt* record)
    {
        if (record)
            ++record->m_Count;
        RefCnt* previous = std::exchange(m_pRecord, record);
        if (previous && --previous->m_Count == 0)
            destroy(previous);
    }

    void clear() { data(nullptr); }

private:
    static void destroy(RefCnt* record);

    RefCnt* m_pRecord = nullptr;
};

} // namespace Tavik
