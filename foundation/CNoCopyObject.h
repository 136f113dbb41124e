#pragma once

/// Base of the classes whose objects are never copied or assigned.
class CNoCopyObject {
public:
    CNoCopyObject() = default;
    CNoCopyObject(const CNoCopyObject&) = delete;
    CNoCopyObject& operator=(const CNoCopyObject&) = delete;
};
