#pragma once

// Root of every class of the system and of the platform stand-ins.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // Two-phase lifetime: factories call AfterConstruction once the most-derived
    // constructor has run, and Free calls BeforeDestruction before deleting.
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
};

// Constructs an object and runs its AfterConstruction, as the class library's constructors do.
template <class T, class... A>
T* New(A&&... AArgs) {
    T* Result = new T(static_cast<A&&>(AArgs)...);
    try {
        Result->AfterConstruction();
    } catch (...) {
        delete Result;
        throw;
    }
    return Result;
}

// Frees an object made with New (nullptr is ignored).
inline void Free(TObject* AObject) noexcept {
    if (AObject == nullptr) return;
    try {
        AObject->BeforeDestruction();
    } catch (...) {
    }
    delete AObject;
}
