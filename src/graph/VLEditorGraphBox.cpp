/*
 * Gives a diagram box its shared bookkeeping: registration with the graph, position, size validity
 * and pin counts. AfterConstruction files the box in the graph's lists and the destructor takes it
 * out again. Moves and size changes mark the links stale, and the size is worked out only when
 * TestCalculateSize finds it invalid. The notification handlers and pin hooks are empty defaults
 * that box kinds override as needed.
 */
#include "graph/VLEditorGraphBox.h"

#include "graph/VLEditorGraph.h"
#include "snapshots/VLEditorStorage.h"

TVLEBasicProxi::TVLEBasicProxi(TVLEGraph* AContainer, const std::string& NameBase)
    : TVLESelectableObject(AContainer, NameBase), FAllPins(std::make_unique<TVLEPinPointList>(false)) {}

// Runs once the derived constructors are done, because GetIsContained is virtual: during this
// class's constructor the derived answer, and the owner it depends on, would not exist yet.
void TVLEBasicProxi::AfterConstruction() {
    FGraph->FProxiesList->Add(this);
    if (!GetIsContained()) FGraph->FUnarrangedFilters->Add(this);
    TVLESelectableObject::AfterConstruction();
    // Also while the extents are being calculated: the new box must be measured.
    FGraph->FWeNeedCalculateDrawingRect = true;
}

TVLEBasicProxi::~TVLEBasicProxi() {
    FGraph->FUnarrangedFilters->Extract(this);
    FGraph->FProxiesList->Remove(this);
    FAllPins.reset();
    FGraph->RequestCalculateDrawingRect();
    InvalidateForm();
}

void TVLEBasicProxi::SetCalcPosition(const TPoint& Pos) {
    // Taken off the waiting list before the comparison: a new box starts at (64, 64), and placing
    // it exactly there must still count. Later moves find it already gone, so Extract has to
    // accept an absent box.
    FGraph->FUnarrangedFilters->Extract(this);
    if (Pos == FIntPosition) return;
    FIntPosition = Pos;
    FGraph->InvalidateLinks();
    // Last, so that an override already reads the new position.
    PositionChanged();
}

void TVLEBasicProxi::Resize(const TPoint&) {}
TWPXRect TVLEBasicProxi::GetHostedRect() {
    return TWPXRect{0, 0, 0, 0};
}
void TVLEBasicProxi::ReleaseHosting() {}
bool TVLEBasicProxi::PinsSwapped(TVLPin*, TVLPin*) {
    return false;
}
bool TVLEBasicProxi::PinChanged(TVLBasicPin*) {
    return false;
}
bool TVLEBasicProxi::PinRemoved(TVLBasicPin*, bool) {
    return false;
}
bool TVLEBasicProxi::PinAdded(TVLBasicPin*) {
    return false;
}
bool TVLEBasicProxi::PinListAdded(TVLBasicPinList*) {
    return false;
}
bool TVLEBasicProxi::PinListRemoved(TVLBasicPinList*) {
    return false;
}
bool TVLEBasicProxi::PinListChanged(TVLBasicPinList*) {
    return false;
}
bool TVLEBasicProxi::PinListPinAdded(TVLBasicPinList*, TVLBasicPin*, int32_t) {
    return false;
}
bool TVLEBasicProxi::PinListPinRemoved(TVLBasicPinList*, TVLBasicPin*, int32_t) {
    return false;
}
bool TVLEBasicProxi::PinListPinsSwapped(TVLBasicPinList*, TVLBasicPin*, int32_t, TVLBasicPin*, int32_t) {
    return false;
}
bool TVLEBasicProxi::ComponentOwnerChanged(TComponent*) {
    return false;
}
bool TVLEBasicProxi::ComponentIndexChanged(TComponent*, int32_t) {
    return false;
}
bool TVLEBasicProxi::CollectionOrderChanged(TPersistent*, TPersistent*, TPersistent*) {
    return false;
}
bool TVLEBasicProxi::CollectionItemMoved(TPersistent*, TPersistent*, int32_t, int32_t) {
    return false;
}
bool TVLEBasicProxi::CollectionItemAdded(TPersistent*, TPersistent*) {
    return false;
}
bool TVLEBasicProxi::CollectionItemRemoved(TPersistent*, TPersistent*) {
    return false;
}
std::string TVLEBasicProxi::GetSaveName() {
    return GetName();
}
TVLEPinPointList* TVLEBasicProxi::GetAllPins() {
    return FAllPins.get();
}
void TVLEBasicProxi::PositionChanged() {}
void TVLEBasicProxi::RemovePin(TVLEPinProxyPoint*) {}
void TVLEBasicProxi::AddSinkPin(TVLEPinProxyPoint*) {}
void TVLEBasicProxi::AddMultiSinkPin(TVLEPinProxyPoint*) {}
void TVLEBasicProxi::AddSourcePin(TVLEPinProxyPoint*) {}
void TVLEBasicProxi::AddStatePin(TVLEPinProxyPoint*) {}
void TVLEBasicProxi::AddDispatcherPin(TVLEPinProxyPoint*) {}

void TVLEBasicProxi::InvalidateSize() {
    FSizeValid = false;
    FGraph->InvalidateLinks();
    FGraph->RequestCalculateDrawingRect();
}

void TVLEBasicProxi::TestCalculateSize() {
    if (FSizeValid) return;
    CalculateSize();
    // Set after CalculateSize returns, so a calculation that throws leaves the size invalid and
    // the next call tries again.
    FSizeValid = true;
}

namespace {
// Splits the points in two with nothing left over: types 1 to 3 are inputs, any other value is an
// output. Points of types 1, 3 and 0 give two inputs and one output.
bool IsInput(int32_t APinType) {
    return APinType >= 1 && APinType <= 3;
}

template <class F>
int32_t CountPins(TVLEPinPointList* APins, F AWanted) {
    int32_t Result = 0;
    for (TVLEPinProxyPoint* Point : APins->Items())
        if (AWanted(Point)) ++Result;
    return Result;
}
}  // namespace

// Goes through the virtual GetAllPins, not FAllPins, so a box kind that overrides it is counted by
// its own list.
int32_t TVLEBasicProxi::GetInputCount() {
    return CountPins(GetAllPins(), [](TVLEPinProxyPoint* P) { return IsInput(P->GetPinType()); });
}
int32_t TVLEBasicProxi::GetOutputCount() {
    return CountPins(GetAllPins(), [](TVLEPinProxyPoint* P) { return !IsInput(P->GetPinType()); });
}
int32_t TVLEBasicProxi::GetConnectedInputCount() {
    return CountPins(GetAllPins(),
                     [](TVLEPinProxyPoint* P) { return IsInput(P->GetPinType()) && P->IsConnected(); });
}
int32_t TVLEBasicProxi::GetConnectedOutputCount() {
    return CountPins(GetAllPins(),
                     [](TVLEPinProxyPoint* P) { return !IsInput(P->GetPinType()) && P->IsConnected(); });
}

void TVLEBasicProxi::SaveState(TVLEStorageItem* AItem) {
    const TPoint Position = GetPosition();
    AItem->GetValues().Add("X", Position.X);
    AItem->GetValues().Add("Y", Position.Y);
}

void TVLEBasicProxi::LoadState(TVLEStorageItem* AItem) {
    TPoint Position;
    TVLEStorageValues& Values = AItem->GetValues();
    for (int32_t I = 0; I < Values.GetCount(); ++I) {
        const std::string Name = Values.GetName(I);
        if (Name == "X")
            Position.X = VLEStoragePosition(Values.GetValue(I));
        else if (Name == "Y")
            Position.Y = VLEStoragePosition(Values.GetValue(I));
    }
    // Moved only after the whole item is read: a bad value throws out of the loop and leaves the
    // box where it was. A missing name leaves that coordinate at TPoint's default, not at the
    // present position.
    SetPosition(Position);
}
