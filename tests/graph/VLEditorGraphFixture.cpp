/*
 * Drives a graph without a real designer or screen: the recording designer writes calls that would
 * change something to a log and answers pin, pin list and dispatcher queries from the framework's
 * registries. Surfaces count the repaint requests they get and note those that come after they
 * were unlinked. The fixture joins the parts in a fixed order: text metrics, modules, designer,
 * then the graph, which the designer also points back to so that it can read the undo depth.
 * Teardown frees the graph first, while the designer and modules it was built on still exist.
 */
#include "graph/VLEditorGraphFixture.h"

#include <algorithm>
#include <typeinfo>

#include "graph/VLEditorGraphPropertyPaths.h"
#include "platform/framework/VLPins.h"
#include "platform/framework/dsn/VLDesignTypes.h"

// TVLERecordingDesigner

IPtr<TVLERecordingDesigner> TVLERecordingDesigner::Create(TComponent* AEditRoot) {
    return IPtr<TVLERecordingDesigner>(new TVLERecordingDesigner(AEditRoot));
}

namespace {
// A null pointer and an object that is not a component both fail the cast, so each is logged as
// "?".
std::string NameOf(TPersistent* AObject) {
    auto* Component = dynamic_cast<TComponent*>(AObject);
    return Component != nullptr ? Component->GetName() : std::string("?");
}

// A verb that answers the enabled-state query with False.
class TDisabledVerb : public TInterfacedObject,
                      public IComponentEditorMenuItem,
                      public IComponentEditorMenuItemEnabled {
public:
    static IPtr<IComponentEditorMenuItem> Create(std::string ACaption) {
        return IPtr<IComponentEditorMenuItem>(new TDisabledVerb(std::move(ACaption)));
    }
    std::string GetCaption() override { return FCaption; }
    void Execute() override {}
    bool GetEnabled() override { return false; }

private:
    explicit TDisabledVerb(std::string ACaption) : FCaption(std::move(ACaption)) {}
    std::string FCaption;
};
}  // namespace

TComponent* TVLERecordingDesigner::CreateComponent(TClass AClass) {
    Log.push_back("CreateComponent");
    return OnCreateComponent ? OnCreateComponent(AClass) : nullptr;
}
void TVLERecordingDesigner::BeginUpdate() {
    Log.push_back("BeginUpdate");
}
void TVLERecordingDesigner::EndUpdate() {
    Log.push_back("EndUpdate");
}
// Only logs: the selected components stay alive and Selection keeps its entries.
void TVLERecordingDesigner::DeleteSelection() {
    Log.push_back("DeleteSelection");
}
void TVLERecordingDesigner::ClearSelection() {
    Log.push_back("ClearSelection");
    Selection.clear();
}
void TVLERecordingDesigner::SelectComponent(TPersistent* Component) {
    Log.push_back("SelectComponent(" + NameOf(Component) + ")");
    // Replaces the earlier selection. A null Component still leaves one entry, a null one, and is
    // logged as "SelectComponent(?)".
    Selection = {Component};
}
void TVLERecordingDesigner::SelectComponents(const std::vector<TPersistent*>& Components) {
    Log.push_back("SelectComponents(" + std::to_string(Components.size()) + ")");
    Selection = Components;
}
void TVLERecordingDesigner::GetSelectedComponents(std::vector<TPersistent*>& Components) {
    // Appends, so whatever the caller's vector already held stays in front. Queries like this one
    // leave no trace in Log.
    Components.insert(Components.end(), Selection.begin(), Selection.end());
}
void TVLERecordingDesigner::Modified() {
    Log.push_back("Modified");
    // The level is stored before the possible throw, so a failing notice still appears in both Log
    // and ModifiedUndoLevels.
    ModifiedUndoLevels.push_back(Graph != nullptr ? Graph->FInModified : -1);
    if (FailModified) throw Exception("designer failed");
}
void TVLERecordingDesigner::RefreshView() {
    Log.push_back("RefreshView");
}
void TVLERecordingDesigner::AddComponentNotifier(IVLEComponentNotifier* ANotifyItem) {
    Log.push_back("AddComponentNotifier");
    ComponentNotifier = ANotifyItem;
}
void TVLERecordingDesigner::RemoveComponentNotifier(IVLEComponentNotifier* ANotifyItem) {
    Log.push_back("RemoveComponentNotifier");
    // Removing an earlier notifier must not drop one registered after it, hence the comparison.
    if (ComponentNotifier == ANotifyItem) ComponentNotifier = nullptr;
}
void TVLERecordingDesigner::AddPinNotifier(IVLPinNotifier* ANotifyItem) {
    Log.push_back("AddPinNotifier");
    VLAddPinNotifier(ANotifyItem);
}
void TVLERecordingDesigner::RemovePinNotifier(IVLPinNotifier* ANotifyItem) {
    Log.push_back("RemovePinNotifier");
    VLRemovePinNotifier(ANotifyItem);
}
int32_t TVLERecordingDesigner::GetPinCount() {
    return VLGetPinCount();
}
TVLBasicPin* TVLERecordingDesigner::GetPin(int32_t Index) {
    return VLGetPin(Index);
}
int32_t TVLERecordingDesigner::GetPinListCount() {
    return VLGetPinListCount();
}
TVLBasicPinList* TVLERecordingDesigner::GetPinList(int32_t Index) {
    return VLGetPinList(Index);
}
int32_t TVLERecordingDesigner::GetDispatcherCount() {
    return VLGetDispatcherCount();
}
TVLBasicStateDispatcher* TVLERecordingDesigner::GetDispatcher(int32_t Index) {
    return VLGetDispatcher(Index);
}
void TVLERecordingDesigner::GlobalLock() {
    VLGlobalLock();
}
void TVLERecordingDesigner::GlobalUnlock() {
    VLGlobalUnlock();
}
bool TVLERecordingDesigner::GetStreamThicknessColorFromID(const TGUID& AStreamTypeID, TColor& Color,
                                                          float& Thickness) {
    return VLGetStreamThicknessColorFromID(AStreamTypeID, Color, Thickness);
}
bool TVLERecordingDesigner::ComponentEditorExecute(TComponent* AComponent) {
    Log.push_back("ComponentEditorExecute(" + NameOf(AComponent) + ")");
    return false;
}
TPersistent* TVLERecordingDesigner::GetComponentOwnerProperty(TComponent* Component) {
    auto* Owned = dynamic_cast<IVLOwnedComponent*>(Component);
    return Owned != nullptr ? Owned->GetOwnerProperty() : nullptr;
}
IPtr<IComponentEditorMenuItems> TVLERecordingDesigner::ComponentEditorGetMenuItems(TComponent*) {
    IPtr<TComponentEditorMenuItems> Items = TComponentEditorMenuItems::Create();
    // With Verbs {"A", "B"} and DisabledVerbs {"B"}, A gets an item that logs "Verb(A)" and B one
    // that does nothing. A name found only in DisabledVerbs gets no item. The callback copies the
    // verb but keeps a plain pointer to this designer, so the designer must outlive any item that
    // is run.
    for (const std::string& Verb : Verbs)
        Items->Add(std::find(DisabledVerbs.begin(), DisabledVerbs.end(), Verb) == DisabledVerbs.end()
                       ? TComponentEditorMenuItem::Create(
                             Verb, [this, Verb] { Log.push_back("Verb(" + Verb + ")"); })
                       : TDisabledVerb::Create(Verb));
    return IPtr<IComponentEditorMenuItems>(Items.get());
}
IPtr<IHostedComponentEditors> TVLERecordingDesigner::GetHostedComponentEditors(TComponent* AComponent,
                                                                               bool AIsContained) {
    // The leading :: picks the free function; without it the name would resolve to this
    // two-parameter member and not compile.
    return ::GetHostedComponentEditors(AComponent, nullptr, AIsContained);
}
std::string TVLERecordingDesigner::GetPropertyName(TComponent* AComponent, TPersistent* AProperty) {
    std::string Path;
    VLEGetPropertyName(AComponent, AProperty, Path);
    return Path;
}
void TVLERecordingDesigner::EditPin(TVLEPinProxyPoint* PinPoint) {
    Log.push_back("EditPin(" + PinPoint->GetName() + ")");
}

// TVLERecordingSurface

TVLERecordingSurface::~TVLERecordingSurface() {
    if (!FGone) UnlinkNow();
}

void TVLERecordingSurface::LinkTo(TVLEGraph* AGraph, bool APrimary) {
    FGraph = AGraph;
    // Cleared before Link, so a request made while linking is not counted as late.
    FGone = false;
    AGraph->Link(IPtr<IDefignerForm>(this), APrimary);
}

void TVLERecordingSurface::UnlinkNow() {
    // FGone is set only after Unlink returns, so requests that arrive during the call are still
    // legitimate. A second call finds FGraph null and does nothing more.
    if (FGraph != nullptr) FGraph->Unlink(IPtr<IDefignerForm>(this));
    FGraph = nullptr;
    FGone = true;
}

void TVLERecordingSurface::RequestInvalidate() {
    // May run on another thread, so it touches only atomics. A late request raises both counters.
    if (FGone) ++RequestsAfterUnlink;
    ++RequestCount;
}

void TVLERecordingSurface::UnlinkFromGraph() {
    ++UnlinkFromGraphCount;
    UnlinkNow();
}

// Boxes, points, links

TVLETestBox::~TVLETestBox() {
    // The count is read again on each pass, and taking points from the end lets Extract shrink the
    // list until it is empty.
    while (GetAllPins()->GetCount() > 0) {
        TVLEPinProxyPoint* Point = GetAllPins()->GetItem(GetAllPins()->GetCount() - 1);
        GetAllPins()->Extract(Point);
        Free(Point);
    }
}

TVLETestPinPoint::TVLETestPinPoint(TVLEBasicProxi* AOwner, const std::string& AName, int32_t APinType,
                                   bool AConnected, TVLBasicPin* APin)
    : TVLEPinProxyPoint(AOwner, {}, AName),
      FPinType(TVLPinType(APinType)),
      FConnected(AConnected),
      FPin(APin) {}

TVLETestPinPoint::~TVLETestPinPoint() {
    // Links are cleared while the point is still among its owner's pins; only then is it taken
    // out.
    Links.Clear();
    if (FOwner != nullptr) FOwner->GetAllPins()->Extract(this);
}

TVLEPinProxyPoint* TVLETestPinPoint::Clone(TVLEBasicProxi* AOwner) {
    // The copy shares the framework pin but starts with no links, a zero SubscribeCount and an
    // empty DisconnectedFrom.
    return New<TVLETestPinPoint>(AOwner, FName, FPinType, FConnected, FPin);
}

// TVLEGraphFixture

void TVLEGraphFixture::SetUp() {
    // The test kinds of boxes are stored as the kinds they stand for.
    static const bool Registered = [] {
        // Runs once per process through the static initializer, so later tests reuse the
        // registrations. The key is the typeid of the exact class, so each test kind needs its own
        // entry.
        RegisterStorageItem(typeid(TVLETestComponentBox), TVLEComponentStorageItem::ClassRef());
        RegisterStorageItem(typeid(TVLETestLabelBox), TVLEProxiLabelStorageItem::ClassRef());
        RegisterStorageItem(typeid(TVLETestDispatcherBox), TVLEDispatcherStorageItem::ClassRef());
        return true;
    }();
    (void)Registered;
    Metrics = std::make_unique<TTextMetricsScope>(std::make_shared<TFixedTextMetrics>());
    Module = std::make_unique<TVLTestModule>("Form1");
    Outside = std::make_unique<TVLTestModule>("Outside");
    Root = Module->GetRoot();
    Designer = TVLERecordingDesigner::Create(Root);
    MakeGraph();
}

void TVLEGraphFixture::TearDown() {
    FreeGraph();
    Outside.reset();
    Module.reset();
    Root = nullptr;
    Designer.reset();
    Metrics.reset();
}

void TVLEGraphFixture::MakeGraph() {
    // Designer->Graph is set only once the constructor has returned, so a Modified notice during
    // the first construction records -1.
    Graph = std::make_unique<TVLEGraph>("/work/Unit1.pas", IPtr<IVLEDesignerInterface>(Designer), &Images);
    Designer->Graph = Graph.get();
}

void TVLEGraphFixture::FreeGraph() {
    // Cleared before the graph is destroyed, so a Modified notice during destruction records -1
    // instead of reading a dying graph. Calling this again without a graph is harmless.
    Designer->Graph = nullptr;
    Graph.reset();
}
