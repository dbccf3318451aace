#pragma once

#include "platform/rtl/Classes.h"

class IDesignerHook;

// The form classes a designed module's root may be. Only what the IDE's designer needs: the
// designer hook the IDE sets while the form is designed (not owned; nullptr otherwise).
// vcl::TCustomForm is registered as "TCustomForm" by RegisterFormClasses, which module files
// call before they read, so that they can name it.
class TDesignerHookHolder {
public:
    IDesignerHook* GetDesigner() const noexcept { return FDesigner; }
    void SetDesigner(IDesignerHook* AValue) noexcept { FDesigner = AValue; }

protected:
    ~TDesignerHookHolder() = default;

private:
    IDesignerHook* FDesigner = nullptr;
};

namespace vcl {
class TCustomForm : public TComponent, public TDesignerHookHolder {
public:
    using TComponent::TComponent;
};
}  // namespace vcl

namespace fmx {
class TCustomForm : public TComponent, public TDesignerHookHolder {
public:
    using TComponent::TComponent;
};

class TForm3D : public TComponent, public TDesignerHookHolder {
public:
    using TComponent::TComponent;
};
}  // namespace fmx

void RegisterFormClasses();

// Sets the designer hook on a form of the three kinds; answers False for any other component.
bool SetDesignerHookOf(TComponent* AComponent, IDesignerHook* AHook);
