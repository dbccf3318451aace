#include "graph/VLEditorGraphPinLists.h"

#include "graph/VLEditorGraph.h"
#include "platform/framework/VLPins.h"

// TVLEPinListProxy

TVLEPinListProxy::TVLEPinListProxy(TVLEComponent* AComponnet, const std::string& NameBase,
                                   TVLBasicPinList* APinList)
    : TVLEVisibleObject(AComponnet->GetGraph(), NameBase, false),
      FComponent(AComponnet),
      FInnerObjects(std::make_unique<TVLEBasicInnerObjects>(AComponnet->GetAllPins(), false)),
      FPinList(APinList) {
    FLeftSide = std::make_unique<TVLEPinListProxySide>(this);
    FRightSide = std::make_unique<TVLEPinListProxySide>(this);
}

TVLEPinListProxy::~TVLEPinListProxy() {
    FRightSide.reset();
    FLeftSide.reset();
    FInnerObjects.reset();
}

void TVLEPinListProxy::PopulateNames() {
    if (FName.empty() && FPinList != nullptr) FName = FPinList->GetListName();
}

std::string TVLEPinListProxy::GetName() {
    PopulateNames();
    return FName;
}

bool TVLEPinListProxy::IsOutputGroup() {
    return FPinList != nullptr && (FPinList->GetPinKinds() & VLPinTypeBit(ptSource)) != 0;
}

bool TVLEPinListProxy::IsInputGroup() {
    return FPinList != nullptr &&
           (FPinList->GetPinKinds() & (VLPinTypeBit(ptSink) | VLPinTypeBit(ptMultiSink))) != 0;
}

bool TVLEPinListProxy::IsDualGroup() {
    return IsOutputGroup() == IsInputGroup();
}

int32_t TVLEPinListProxy::GetVCountPins() {
    TVLEBasicInnerObjects& Inner = *FInnerObjects;
    const int32_t Inputs =
        Inner.FSinkPins->GetCount() + Inner.FMultiSinkPins->GetCount() + Inner.FStatePins->GetCount();
    return std::max(Inner.FSourcePins->GetCount(), Inputs);
}

void TVLEPinListProxy::AddPin(TVLEPinProxyPoint* APinPoint) {
    const int32_t Kind = APinPoint->GetPinType();
    TVLEPinListProxySide* Side = Kind == ptSource ? FRightSide.get() : FLeftSide.get();
    TVLEPinPointListEx* Own = FInnerObjects->KindList(Kind);
    if (Own == nullptr) return;
    Own->Add(APinPoint);
    Side->FInnerObjects->KindList(Kind)->Add(APinPoint);
    APinPoint->SetPinList(this);
}

bool TVLEPinListProxy::RemovePin(TVLEPinProxyPoint* APinPoint) {
    const bool Held = FInnerObjects->ExtractFromKindLists(APinPoint);
    FLeftSide->FInnerObjects->ExtractFromKindLists(APinPoint);
    FRightSide->FInnerObjects->ExtractFromKindLists(APinPoint);
    if (APinPoint->GetPinList() == this) APinPoint->SetPinList(nullptr);
    return Held;
}

bool TVLEPinListProxy::HitTest(const TPoint& Point) {
    return FRectangle.Left <= Point.X && Point.X < FRectangle.Right && FRectangle.Top <= Point.Y &&
           Point.Y < FRectangle.Bottom;
}

bool TVLEPinListProxy::HitTestElement(const TPoint& Point, TVLEHitTestObject*& AHitProxy) {
    AHitProxy = nullptr;
    TVLEHitTestObject* Base = nullptr;
    const bool Result = TVLEVisibleObject::HitTestElement(Point, Base);
    if (!Result) return false;
    if (IsDualGroup())
        AHitProxy = Point.X > FRectangle.Left + (FRectangle.Right - FRectangle.Left) / 2 ? FRightSide.get()
                                                                                         : FLeftSide.get();
    else
        AHitProxy = IsOutputGroup() ? FRightSide.get() : FLeftSide.get();
    return Result;
}

// TVLEPinListProxySide

TVLEPinListProxySide::TVLEPinListProxySide(TVLEPinListProxy* APinList)
    : TVLEHitTestObject(APinList->GetGraph(), "", false),
      FInnerObjects(std::make_unique<TVLEBasicInnerObjects>(APinList->FComponent->GetAllPins(), false)),
      FPinList(APinList),
      FButton(std::make_unique<TVLEPinListResizeButton>(this)) {}

TVLEPinListProxySide::~TVLEPinListProxySide() {
    FButton.reset();
    FInnerObjects.reset();
}

void TVLEPinListProxySide::DragResize(int32_t ASize) {
    FInResizing = true;
    if (ASize < 0) ASize = 0;
    if (ASize == FNewSize) return;
    FNewSize = ASize;
    FGraph->Invalidate();
}

void TVLEPinListProxySide::AutoResize(int32_t ASize) {
    if (ASize < 0) ASize = 0;
    try {
        FPinList->AutoResize(ASize);
    } catch (...) {
        FInResizing = false;
        throw;
    }
    FInResizing = false;
}

TRect TVLEPinListProxySide::GetRectangle() {
    TRect Rect = FPinList->FRectangle;
    if (FInResizing) {
        Rect.Bottom = Rect.Top + FNewSize * 16 + 16;
        return Rect;
    }
    if (!FPinList->IsDualGroup()) return Rect;
    const int32_t Half = (Rect.Right - Rect.Left) / 2;
    if (this == FPinList->FLeftSide.get())
        Rect.Right -= Half;
    else
        Rect.Left += Half;
    return Rect;
}

// TVLEPinListList

TVLEPinListProxy* TVLEPinListList::Find(const TVLBasicPinList* APinList) {
    for (TVLEPinListProxy* Group : Items())
        if (Group->GetPinList() == APinList) return Group;
    return nullptr;
}

TVLEPinListProxy* TVLEPinListList::GetAdd(TVLEComponent* AComponnet, TVLBasicPinList* APinList) {
    if (TVLEPinListProxy* Found = Find(APinList)) return Found;
    auto* Group = New<TVLEPinListProxy>(AComponnet, APinList->GetListName(), APinList);
    Add(Group);
    return Group;
}
