#include "graph/VLEditorGraphComponentFixture.h"

// clang-format off
VL_CLASS(TVLTestPanel, TComponent)
    VL_PROP_OBJECT(In, In)
    VL_PROP_OBJECT(States, States)
    VL_PROP_OBJECT(Outputs, Outputs)
VL_END_CLASS
VL_CLASS(TVLTestChild, TVLTestComponent) VL_END_CLASS
VL_CLASS(TVLTestTwin, TComponent)
    VL_PROP_INT(PinCount, GetPinCount, SetPinCount)
    VL_PROP_OBJECT(Left, Left)
    VL_PROP_ATTR(Left, TVLResizePropertyAttribute("PinCount"))
    VL_PROP_OBJECT(Right, Right)
    VL_PROP_ATTR(Right, TVLResizePropertyAttribute("PinCount"))
VL_END_CLASS
VL_CLASS(TVLTestOrdered, TVLTestComponent)
    VL_PROP_OBJECT(A, A)
    VL_PROP_OBJECT(B, B)
VL_END_CLASS
VL_CLASS(TVLTestOuter, TPersistent)
    VL_PROP_OBJECT(Inner, Inner)
VL_END_CLASS
VL_CLASS(TVLTestDeep, TComponent)
    VL_PROP_OBJECT(Outer, Outer)
VL_END_CLASS
    // clang-format on

    TVLEComponent* TVLEComponentFixture::Show(TComponent* AComponent) {
    if (TVLEComponent* Box = Graph->FProxiesList->GetComponentProxy(AComponent, false)) return Box;
    auto* Box = Make<TVLEComponent>(AComponent);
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
    Child->Parent = AParent;
    return Child;
}

void TVLEComponentFixture::TearDown() {
    TVLEGraphFixture::TearDown();
    for (int Id : FEditorIds)
        UnregisterHostedComponentEditor(Id);
    FEditorIds.clear();
}

void TVLEComponentFixture::Offer(const THostedEditorOptions& AOptions) {
    FEditorIds.push_back(
        RegisterHostedComponentEditor(ClassOf<TVLTestPanel>(), HostedEditorFactory(AOptions)));
}
