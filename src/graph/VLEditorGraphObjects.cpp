/*
 * Implements the base layers of diagram objects: name reservation, hit testing, drawing hooks and
 * placement, mostly as defaults for subclasses to override. A selectable object enters the graph's
 * position list in AfterConstruction. Destructors run from derived to base, so it leaves the
 * position and selection lists before TVLEObject makes the graph forget it. FGraph may be null,
 * and the graph's part is then skipped.
 */
#include "graph/VLEditorGraphObjects.h"

#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphNames.h"
#include "platform/rtl/Strings.h"

namespace {
int32_t GLiveObjects = 0;
}

TVLEObject::TVLEObject(TVLEGraph* AContainer, const std::string& NameBase, bool AIsCounted)
    : FGraph(AContainer) {
    ++GLiveObjects;
    if (NameBase.empty()) return;
    if (AIsCounted) {
        FName = GVLENameList().GenerateName(NameBase);
        FReservedName = FName;
    } else {
        // An uncounted object uses the base as its name and reserves nothing, so several may share
        // one name.
        FName = NameBase;
    }
}

TVLEObject::~TVLEObject() {
    if (FGraph != nullptr) FGraph->ForgetObject(this);
    // Only our own reservation: a name taken over from another object stays reserved for it.
    if (!FReservedName.empty()) GVLENameList().DeleteName(FReservedName);
    FGraph = nullptr;
    --GLiveObjects;
}

void TVLEObject::ReserveName(const std::string& AName) {
    if (AName.empty() || SameText(AName, FReservedName)) return;
    // The new name is entered before the old one is released, so when another object holds it the
    // present reservation stays. FName is not touched in either case.
    if (GVLENameList().AddName(AName)) {
        if (!FReservedName.empty()) GVLENameList().DeleteName(FReservedName);
        FReservedName = AName;
    }
}

std::string TVLEObject::GetName() {
    return FName;
}
int32_t TVLEObject::GetClassCount() {
    return GLiveObjects;
}
std::string TVLEObject::GetPanelText() {
    return "Object";
}
TCursor TVLEObject::SetCursor(const TPoint&) {
    return 0;
}

void TVLEObject::InvalidateForm() {
    if (FGraph != nullptr) FGraph->InvalidateForm();
}

bool TVLEHitTestObject::HitTest(const TPoint&) {
    return false;
}

bool TVLEHitTestObject::HitTestElement(const TPoint& Point, TVLEHitTestObject*& AHitProxy) {
    if (!GetCanHit()) return false;
    const bool Result = HitTest(Point);
    // Written on a hit only; after a miss the caller's variable keeps its value.
    if (Result) AHitProxy = this;
    return Result;
}

TVLEHitInfo TVLEHitTestObject::GetHitTestInfo(const TPoint&) {
    return TVLEHitInfo::None;
}
bool TVLEHitTestObject::GetCanHit() {
    return !GetIsContained();
}
bool TVLEHitTestObject::GetIsContained() {
    return false;
}

void TVLEVisibleObject::BeginDraw(TVLEDrawStarte, bool, bool) {}
void TVLEVisibleObject::Draw(WPXGraphics&, bool, const TRect&, TVLEDrawStarte, bool) {}
void TVLEVisibleObject::RefreshSize(TVLEDrawStarte) {}

TVLESelectableObject::TVLESelectableObject(TVLEGraph* AContainer, const std::string& NameBase)
    : TVLEVisibleObject(AContainer, NameBase, true) {}

void TVLESelectableObject::AfterConstruction() {
    TVLEVisibleObject::AfterConstruction();
    if (FGraph == nullptr) return;
    // Done here and not in the constructor, where the virtual GetIsContained would not yet reach a
    // subclass's override.
    if (!GetIsContained()) FGraph->PositionObjects->Add(this);
    FGraph->RequestCalculateDrawingRect();
}

TVLESelectableObject::~TVLESelectableObject() {
    if (FGraph == nullptr) return;
    // Called for contained objects too: the subclass part is already destroyed, so GetIsContained
    // would no longer give the subclass's answer.
    FGraph->PositionObjects->Remove(this);
    FGraph->FSelectedObjects->Remove(this);
}

bool TVLESelectableObject::IsSelected() {
    return FGraph != nullptr && FGraph->FSelectedObjects->Contains(this);
}

int32_t TVLESelectableObject::GetOutsideWidth() {
    return GetSize().cx;
}
int32_t TVLESelectableObject::GetOutsideHeight() {
    return GetSize().cy;
}

void TVLESelectableObject::SetPosition(const TPoint& APos) {
    // The position is stored by the subclass; this method adds the requests that make the graph
    // take notice of it.
    SetCalcPosition(APos);
    if (FGraph != nullptr) FGraph->RequestCalculateDrawingRect();
    InvalidateForm();
}

TSize TVLESelectableObject::GetSize() {
    return {};
}
TPoint TVLESelectableObject::GetOffset() {
    return {};
}
void TVLESelectableObject::SaveState(TVLEStorageItem*) {}
void TVLESelectableObject::LoadState(TVLEStorageItem*) {}
TPoint TVLESelectableObject::GetAbsolutePosition() {
    return GetPosition();
}
void TVLESelectableObject::DrawShadow(WPXGraphics&, const TRect&, const TPoint&) {}
std::string TVLESelectableObject::GetTypeName() {
    return "Object";
}

std::string TVLESelectableObject::GetGridInfo() {
    if (FGraph == nullptr || !FGraph->FShowGrid) return "";
    const TPoint Position = GetPosition();
    const TPoint Grid = FGraph->FixToGrid(Position);
    if (Grid == Position) return "";
    // The difference is signed. If FixToGrid gives 32:48 for a position of 35:50, the text is "
    // Off Grid 3:2"; its leading space parts it from the coordinates in GetPanelText.
    return " Off Grid " + std::to_string(Position.X - Grid.X) + ":" + std::to_string(Position.Y - Grid.Y);
}

std::string TVLESelectableObject::GetPanelText() {
    const TPoint Position = GetPosition();
    return GetTypeName() + ":" + GetName() + " " + std::to_string(Position.X) + ":" +
           std::to_string(Position.Y) + GetGridInfo();
}
