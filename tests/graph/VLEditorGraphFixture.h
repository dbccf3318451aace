#pragma once

// A module of framework components and a graph on it, with a recording designer interface and
// recording surfaces, so that graph behaviour can be driven and observed headless. Also small
// box and pin-point kinds with settable answers.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graph/VLEditorGraph.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/TextMetrics.h"
#include "support/VLPinsTestSupport.h"

// The designer over the framework's registries for one module root. Records the calls that
// change something, in order ("Modified", "BeginUpdate", "SelectComponent(Filter1)" ...).
class TVLERecordingDesigner : public TInterfacedObject, public IVLEDesignerInterface {
public:
    static IPtr<TVLERecordingDesigner> Create(TComponent* AEditRoot);

    std::vector<std::string> Log;
    std::vector<TPersistent*> Selection;
    // The graph's undo-suppression depth at each Modified notice (-1 without a graph).
    std::vector<int32_t> ModifiedUndoLevels;
    TVLEGraph* Graph = nullptr;
    bool FailModified = false;
    // The component editor's verbs, for every component; those also in DisabledVerbs answer the
    // enabled-state query with False, the others do not offer it and log "Verb(caption)" when run.
    std::vector<std::string> Verbs;
    std::vector<std::string> DisabledVerbs;
    // What CreateComponent makes; unset, it makes nothing.
    std::function<TComponent*(TClass)> OnCreateComponent;
    // The component notifier registered last (nullptr once it left), as a designer would call it.
    IVLEComponentNotifier* ComponentNotifier = nullptr;

    TComponent* CreateComponent(TClass AClass) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void DeleteSelection() override;
    void ClearSelection() override;
    void SelectComponent(TPersistent* Component) override;
    void SelectComponents(const std::vector<TPersistent*>& Components) override;
    void GetSelectedComponents(std::vector<TPersistent*>& Components) override;
    void Modified() override;
    void RefreshView() override;
    TComponent* GetEditRoot() override { return FEditRoot; }
    void AddComponentNotifier(IVLEComponentNotifier* ANotifyItem) override;
    void RemoveComponentNotifier(IVLEComponentNotifier* ANotifyItem) override;
    void AddPinNotifier(IVLPinNotifier* ANotifyItem) override;
    void RemovePinNotifier(IVLPinNotifier* ANotifyItem) override;
    int32_t GetPinCount() override;
    TVLBasicPin* GetPin(int32_t Index) override;
    int32_t GetPinListCount() override;
    TVLBasicPinList* GetPinList(int32_t Index) override;
    int32_t GetDispatcherCount() override;
    TVLBasicStateDispatcher* GetDispatcher(int32_t Index) override;
    void GlobalLock() override;
    void GlobalUnlock() override;
    bool GetStreamThicknessColorFromID(const TGUID& AStreamTypeID, TColor& Color, float& Thickness) override;
    bool ComponentEditorExecute(TComponent* AComponent) override;
    // One menu item per entry of Verbs.
    IPtr<IComponentEditorMenuItems> ComponentEditorGetMenuItems(TComponent* AComponent) override;
    // The in-place editor library's answer.
    IPtr<IHostedComponentEditors> GetHostedComponentEditors(TComponent* AComponent,
                                                            bool AIsContained) override;
    TPersistent* GetComponentOwnerProperty(TComponent* Component) override;
    std::string GetPropertyName(TComponent* AComponent, TPersistent* AProperty) override;
    void EditPin(TVLEPinProxyPoint* PinPoint) override;

protected:
    explicit TVLERecordingDesigner(TComponent* AEditRoot) : FEditRoot(AEditRoot) {}

private:
    TComponent* FEditRoot;
};

// A surface that counts what the graph asks of it. Its count does not govern its life. Safe to
// receive RequestInvalidate on any thread; a request after its Unlink returned is recorded as a
// fault.
class TVLERecordingSurface : public TNoRefCountObject, public IDefignerForm {
public:
    explicit TVLERecordingSurface(TVLEGraph* AGraph = nullptr) : FGraph(AGraph) {}
    // Unlinks itself when still linked, as the editor's surfaces do.
    ~TVLERecordingSurface() override;

    std::atomic<int32_t> RequestCount{0};
    std::atomic<int32_t> RequestsAfterUnlink{0};
    int32_t CalculateCount = 0;
    int32_t UnlinkFromGraphCount = 0;
    TControl* Surface = nullptr;

    // Links to the graph; Unlink marks the surface gone once the graph let it go.
    void LinkTo(TVLEGraph* AGraph, bool APrimary);
    void UnlinkNow();

    void CalculateDrawingSize() override { ++CalculateCount; }
    bool ComponentEditor(TVLEComponent*) override { return false; }
    bool ComponentMenu(TVLEComponent*, const TPoint&) override { return false; }
    void Invalidate() override {}
    void RequestInvalidate() override;
    TControl* GetSurface() override { return Surface; }
    void UnlinkFromGraph() override;

private:
    TVLEGraph* FGraph;
    std::atomic<bool> FGone{false};
};

// A box with a settable size, containment and counted measuring.
class TVLETestBox : public TVLEBasicProxi {
public:
    TVLETestBox(TVLEGraph* AContainer, const std::string& ANameBase, TSize ASize = {},
                bool AContained = false)
        : TVLEBasicProxi(AContainer, ANameBase), FSize(ASize), FContained(AContained) {}
    // Frees its pin points, each taken out of its pins first, as the box kinds do.
    ~TVLETestBox() override;

    int32_t CalculateCount = 0;
    int32_t PositionChangedCount = 0;
    TSize FSize;

    void CalculateSize() override { ++CalculateCount; }
    TSize GetSize() override { return FSize; }
    bool GetIsContained() override { return FContained; }
    void PositionChanged() override { ++PositionChangedCount; }

private:
    bool FContained;
};

class TVLETestComponentBox : public TVLEComponent {
public:
    TVLETestComponentBox(TVLEGraph* AContainer, TComponent* AComponent, bool AContained = false)
        : TVLEComponent(AContainer, AComponent), FContained(AContained) {}
    bool GetIsContained() override { return FContained; }

private:
    bool FContained;
};

// A label box for a remote pin that has no framework pin, named AName on the diagram.
class TVLETestLabelBox : public TVLEProxiLabel {
public:
    explicit TVLETestLabelBox(TVLEGraph* AContainer, const std::string& AName = "Label1")
        : TVLEProxiLabel(AContainer, "In", AName, "SINK") {}
};

// A dispatcher box without dispatcher, named by its generated name ("State1", ...).
class TVLETestDispatcherBox : public TVLEDispatcherProxi {
public:
    explicit TVLETestDispatcherBox(TVLEGraph* AContainer) : TVLEDispatcherProxi(AContainer, nullptr) {}
    std::string GetName() override { return FName; }
};

// A pin point of a given kind (0..3, 4 for none) on a box with set answers; it holds any number
// of links and records the far ends it was asked to disconnect from.
class TVLETestPinPoint : public TVLEPinProxyPoint {
public:
    TVLETestPinPoint(TVLEBasicProxi* AOwner, const std::string& AName, int32_t APinType = 1,
                     bool AConnected = false, TVLBasicPin* APin = nullptr);
    ~TVLETestPinPoint() override;

    int32_t SubscribeCount = 0;
    std::vector<TVLEPinProxyPoint*> DisconnectedFrom;
    TVLELinkList Links{this};

    int32_t GetLinksCount() override { return Links.GetCount(); }
    TVLELink* GetLinks(int32_t Index) override { return Links.GetItem(Index); }
    TVLEPinProxyPoint* Clone(TVLEBasicProxi* AOwner) override;
    TVLPinType GetPinType() override { return FPinType; }
    bool IsConnected() override { return FConnected; }
    void DisconnectFrom(TVLEPinProxyPoint* OtherPin) override { DisconnectedFrom.push_back(OtherPin); }
    void SubscribeOwner() override { ++SubscribeCount; }
    TVLBasicPin* GetPin() override { return FPin; }
    void AddLink(TVLELink* ALink) override { Links.Add(ALink); }
    void RemoveLink(TVLELink* ALink) override { Links.RemoveForce(ALink); }

private:
    TVLPinType FPinType;
    bool FConnected;
    TVLBasicPin* FPin;
};

// A module of framework test components, its root "Form1" opened in the framework, with a graph
// made for "/work/Unit1.pas" on a recording designer. A second open module, "Outside", holds
// components whose pins the graph does not show by itself (tests give them points by hand).
// The graph's selected objects, in selection order.
inline std::vector<TVLESelectableObject*> SelectedObjects(TVLEGraph& AGraph) {
    std::vector<TVLESelectableObject*> Result;
    for (int32_t I = 0; I < AGraph.FSelectedObjects->GetCount(); ++I)
        Result.push_back(AGraph.FSelectedObjects->GetItem(I));
    return Result;
}

class TVLEGraphFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Recreates the graph (for tests of construction and destruction).
    void MakeGraph();
    void FreeGraph();

    template <class T, class... A>
    T* Make(A&&... AArgs) {
        return New<T>(Graph.get(), static_cast<A&&>(AArgs)...);
    }
    // Components of the module, made with the framework's builders.
    TVLTestComponent* NewComponent(const std::string& AName) { return ::NewComponent(Root, AName); }
    TVLTestFilter* NewFilter(const std::string& AName) { return ::NewFilter(Root, AName); }
    TVLTestComponent* NewOutsideComponent(const std::string& AName) {
        return ::NewComponent(Outside->GetRoot(), AName);
    }

    // Text is measured with fixed numbers: 6 pixels a character (7 bold) at 8 points, 13 a line.
    std::unique_ptr<TTextMetricsScope> Metrics;
    std::unique_ptr<TVLTestModule> Module;
    std::unique_ptr<TVLTestModule> Outside;
    TComponent* Root = nullptr;
    IPtr<TVLERecordingDesigner> Designer;
    TBLEBasicComponentImages Images;
    std::unique_ptr<TVLEGraph> Graph;
};
