/*
 * Registers the VCL form class and sets designer hooks, finding the hook holder by a run-time
 * cast.
 */
#include "platform/ide/IdeForms.h"

template <>
struct TTypeRegistration<vcl::TCustomForm> {
    static void Build(TClassBuilder<vcl::TCustomForm>&) {}
};

void RegisterFormClasses() {
    // The static initializer runs once, so repeated calls register nothing more.
    [[maybe_unused]] static const bool Registered = TClassBuilder<vcl::TCustomForm>::Register<TComponent>(
        "TCustomForm", &TTypeRegistration<vcl::TCustomForm>::Build);
}

bool SetDesignerHookOf(TComponent* AComponent, IDesignerHook* AHook) {
    auto* Form = dynamic_cast<TDesignerHookHolder*>(AComponent);
    if (Form) Form->SetDesigner(AHook);
    return Form != nullptr;
}
