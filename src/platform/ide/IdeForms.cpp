#include "platform/ide/IdeForms.h"

template <>
struct TTypeRegistration<vcl::TCustomForm> {
    static void Build(TClassBuilder<vcl::TCustomForm>&) {}
};
[[maybe_unused]] static const bool VclCustomFormRegistered =
    TClassBuilder<vcl::TCustomForm>::Register<TComponent>("TCustomForm",
                                                          &TTypeRegistration<vcl::TCustomForm>::Build);

bool SetDesignerHookOf(TComponent* AComponent, IDesignerHook* AHook) {
    if (auto* F = dynamic_cast<vcl::TCustomForm*>(AComponent)) {
        F->SetDesigner(AHook);
        return true;
    }
    if (auto* F = dynamic_cast<fmx::TCustomForm*>(AComponent)) {
        F->SetDesigner(AHook);
        return true;
    }
    if (auto* F = dynamic_cast<fmx::TForm3D*>(AComponent)) {
        F->SetDesigner(AHook);
        return true;
    }
    return false;
}
