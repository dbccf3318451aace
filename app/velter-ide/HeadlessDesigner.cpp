/*
 * Carries the headless designer's calls over to the framework's global VL functions, arguments and
 * results unchanged. Pins, lists, dispatchers and locks therefore belong to the whole framework,
 * not to the edit root. The selection is answered from the object itself, and an owner property
 * from the component asked about.
 */
#include "HeadlessDesigner.h"

#include "platform/framework/VLPins.h"
#include "platform/framework/dsn/VLDesignTypes.h"

IPtr<IVLEDesignerInterface> THeadlessDesigner::Create(TComponent* AEditRoot) {
    return IPtr<IVLEDesignerInterface>(new THeadlessDesigner(AEditRoot));
}

// Appends to what the caller passes in and clears nothing, so a vector that is used again keeps
// its earlier entries.
void THeadlessDesigner::GetSelectedComponents(std::vector<TPersistent*>& Components) {
    Components.insert(Components.end(), FSelection.begin(), FSelection.end());
}
void THeadlessDesigner::AddPinNotifier(IVLPinNotifier* ANotifyItem) {
    VLAddPinNotifier(ANotifyItem);
}
void THeadlessDesigner::RemovePinNotifier(IVLPinNotifier* ANotifyItem) {
    VLRemovePinNotifier(ANotifyItem);
}
int32_t THeadlessDesigner::GetPinCount() {
    return VLGetPinCount();
}
TVLBasicPin* THeadlessDesigner::GetPin(int32_t Index) {
    return VLGetPin(Index);
}
int32_t THeadlessDesigner::GetPinListCount() {
    return VLGetPinListCount();
}
TVLBasicPinList* THeadlessDesigner::GetPinList(int32_t Index) {
    return VLGetPinList(Index);
}
int32_t THeadlessDesigner::GetDispatcherCount() {
    return VLGetDispatcherCount();
}
TVLBasicStateDispatcher* THeadlessDesigner::GetDispatcher(int32_t Index) {
    return VLGetDispatcher(Index);
}
void THeadlessDesigner::GlobalLock() {
    VLGlobalLock();
}
void THeadlessDesigner::GlobalUnlock() {
    VLGlobalUnlock();
}
bool THeadlessDesigner::GetStreamThicknessColorFromID(const TGUID& AStreamTypeID, TColor& Color,
                                                      float& Thickness) {
    return VLGetStreamThicknessColorFromID(AStreamTypeID, Color, Thickness);
}
// The cast finds the interface at run time. A null component, or one that does not implement
// IVLOwnedComponent, gives null.
TPersistent* THeadlessDesigner::GetComponentOwnerProperty(TComponent* Component) {
    auto* Owned = dynamic_cast<IVLOwnedComponent*>(Component);
    return Owned != nullptr ? Owned->GetOwnerProperty() : nullptr;
}
