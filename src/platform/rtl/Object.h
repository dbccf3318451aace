#pragma once

class TClassDescriptor;
// A class reference: the registered descriptor of a class (see TypeInfo.h); nullptr for none.
using TClass = const TClassDescriptor*;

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

    // The registered descriptor of the object's own class, nullptr when that class was never
    // registered (VL_CLASS). A hash lookup on the dynamic type.
    TClass ClassInfo() const;
    TClass ClassType() const { return ClassInfo(); }
    // The declared name of the class ("" when unregistered).
    const char* ClassName() const;
    // True when the object's class is AClass or derives from it (False for nullptr).
    bool InheritsFrom(TClass AClass) const;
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

// unique_ptr deleter that frees through Free, so BeforeDestruction runs.
struct TFreeDeleter {
    void operator()(TObject* AObject) const noexcept { Free(AObject); }
};
