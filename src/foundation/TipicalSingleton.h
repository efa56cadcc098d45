#pragma once
// The accessor form the service singletons share (the managers, the site generator, the publishing
// manager): GetInstance creates the object with its default constructor on first use, and its
// destruction empties the pointer so that the next call creates a new one. The accessor does not
// initialise the object; the core does. A class T derives from CTipicalSingleton<T> and befriends
// it when its constructor is private.
#include <new>

template <class T>
class CTipicalSingleton
{
public:
    // nullptr when the object cannot be made.
    static T *GetInstance()
    {
        if (!s_instance)
            s_instance = new (std::nothrow) T;
        return s_instance;
    }

protected:
    CTipicalSingleton() = default;
    ~CTipicalSingleton() { s_instance = nullptr; }
    CTipicalSingleton(const CTipicalSingleton &) = delete;
    CTipicalSingleton &operator=(const CTipicalSingleton &) = delete;

private:
    static inline T *s_instance = nullptr;
};
