/*
 * Builds named test components owned by Root and gives them graph boxes by replaying the global
 * pin registries into a box made by hand.
 */
#include "graph/VLEditorGraphComponentFixture.h"

// clang-format off
VL_CLASS(TVLTestPanel, TComponent)
    VL_PROP_OBJECT(In, In)
    VL_PROP_OBJECT(States, States)
    VL_PROP_OBJECT(Outputs, Outputs)
VL_END_CLASS
VL_CLASS(TVLTestChild, TVLTestComponent) VL_END_CLASS
    // clang-format on

    TVLEComponent* TVLEComponentFixture::Show(TComponent* AComponent) {
    // An existing box returns at once, so its pins are not announced twice.
    if (TVLEComponent* Box = Graph->FProxiesList->GetComponentProxy(AComponent, false)) return Box;
    auto* Box = Make<TVLEComponent>(AComponent);
    // The registry spans all components, hence the owner check; a TVLTestPanel yields two lists
    // here, then five pins below.
    for (int32_t I = 0; I < VLGetPinListCount(); ++I)
        if (VLGetPinList(I)->GetOwnerComponent() == AComponent) Box->PinListAdded(VLGetPinList(I));
    for (int32_t I = 0; I < VLGetPinCount(); ++I)
        if (VLGetPin(I)->GetPinOwner() == AComponent) Box->PinAdded(VLGetPin(I));
    return Box;
}

TVLEPinProxyPoint* TVLEComponentFixture::PointOf(TVLEComponent* ABox, const std::string& AFullName) {
    return ABox->GetAllPins()->GetPinByName(AFullName);
}

TVLTestPanel* TVLEComponentFixture::NewPanel(const std::string& AName) {
    auto* Panel = New<TVLTestPanel>(Root);
    Panel->SetName(AName);
    return Panel;
}

TVLTestChild* TVLEComponentFixture::NewChild(const std::string& AName, TComponent* AParent) {
    auto* Child = New<TVLTestChild>(Root);
    Child->SetName(AName);
    // A plain field that notifies nobody: Root remains the owner, and GetParentComponent reports
    // AParent from here on.
    Child->Parent = AParent;
    return Child;
}
