// The designer bridge over the stand-in IDE's designer of one module.

#include "editor/VLEditorDelphiDesignerIntf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "graph/VLEditorGraph.h"
#include "graph/VLEditorGraphFixture.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeHost.h"
#include "support/TempFolder.h"

using testing::ElementsAre;

namespace {

// Registers itself for design notifications for as long as it lives, so a test gets a log by
// declaring one on the stack. The log is held by reference and must outlive it. Insertions,
// deletions, opening and closing are left out, so expected logs contain only modifications and
// selections.
class TLoggingDesign : public TNoRefCountObject, public IDesignNotification {
public:
    explicit TLoggingDesign(std::vector<std::string>& ALog) : FLog(ALog) { RegisterDesignNotification(this); }
    ~TLoggingDesign() override { UnregisterDesignNotification(this); }
    void ItemDeleted(IDesigner*, TPersistent*) override {}
    void ItemInserted(IDesigner*, TPersistent*) override {}
    void ItemsModified(IDesigner*) override { FLog.push_back("ItemsModified"); }
    void SelectionChanged(IDesigner*, IDesignerSelections* ASelection) override {
        std::string Names;
        // Joins the names with commas in selection order. The cast is unchecked, so each selected
        // object must be a TComponent.
        for (int32_t I = 0; I < ASelection->GetCount(); ++I)
            Names += (I ? "," : "") + static_cast<TComponent*>(ASelection->Get(I))->GetName();
        FLog.push_back("Selection(" + Names + ")");
    }
    void DesignerOpened(IDesigner*, bool) override {}
    void DesignerClosed(IDesigner*, bool) override {}

private:
    std::vector<std::string>& FLog;
};

// Counted, so it is created with new and handed over in an IPtr. It writes to the test's log,
// which still holds the calls after the editor is gone.
class TLoggingComponentEditor : public TInterfacedObject, public IComponentEditor {
public:
    explicit TLoggingComponentEditor(std::vector<std::string>& ALog) : FLog(ALog) {}
    void Edit() override { FLog.push_back("Edit"); }
    // With two verbs, a test can tell whether a menu item kept its own index or just used the
    // first.
    int32_t GetVerbCount() override { return 2; }
    std::string GetVerb(int32_t AIndex) override { return "Verb" + std::to_string(AIndex); }
    void ExecuteVerb(int32_t AIndex) override { FLog.push_back("ExecuteVerb" + std::to_string(AIndex)); }

private:
    std::vector<std::string>& FLog;
};

class DesignerBridge : public testing::Test {
protected:
    // The component classes are registered before the module is opened, since the module file
    // refers to them by name. Sine and Eq are borrowed from the module's root form.
    DesignerBridge() {
        VLRegisterExampleComponents();
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        const std::string Path = Folder.PathOf("Unit1.vmod");
        // The equalizer gets one band so that a pin named Bands[0].Output exists, which the
        // EditPin test needs.
        TTempFolder::Put(Path, R"({"class": "TCustomForm", "name": "Unit1", "components": [
            {"class": "TVLSineGenerator", "name": "Sine"},
            {"class": "TVLEqualizer", "name": "Eq", "properties": {"Bands": [{"Frequency": 200}]}}],
          "connections": [{"from": "Sine:Output", "to": "Eq:Input"}]})");
        Module = Host->OpenModule(Path);
        Designer = Module->GetDesigner();
        Bridge = TVLEDelphiDesignerer::Create(IPtr<IDesigner>(Designer));
        Sine = Module->GetRoot()->FindComponent("Sine");
        Eq = Module->GetRoot()->FindComponent("Eq");
    }
    // Both registrations are made through free functions and outlast a test, while the lambdas
    // capture its locals and the fixture. Clearing them keeps a later test from calling into
    // destroyed objects.
    ~DesignerBridge() override {
        SetPropertyEditHandler({});
        RegisterComponentEditor(ClassOf<TVLSineGenerator>(), {});
    }

    // Declared in order of dependence, since destruction runs backwards: the bridge goes before
    // the module, the module before the host, and the folder with their files last.
    TTempFolder Folder;
    std::vector<std::string> Log;
    std::unique_ptr<ide::Host> Host;
    IPtr<ide::TIDEModule> Module;
    ide::TIDEDesigner* Designer = nullptr;
    IPtr<TVLEDelphiDesignerer> Bridge;
    TComponent* Sine = nullptr;
    TComponent* Eq = nullptr;
};

}  // namespace

TEST_F(DesignerBridge, SelectionGoesBothWays) {
    TLoggingDesign Design(Log);
    // Nothing selected: clearing, and selecting nothing, change nothing.
    Bridge->ClearSelection();
    Bridge->SelectComponents({});
    EXPECT_TRUE(Log.empty());

    Bridge->SelectComponents({Eq, Sine});
    Bridge->SelectComponent(Sine);
    // Starts with Eq in the vector although only Sine is selected: the result Eq, Sine shows that
    // the call appends and does not clear what the caller passed in.
    std::vector<TPersistent*> Selected{Eq};
    Bridge->GetSelectedComponents(Selected);
    EXPECT_THAT(Selected, ElementsAre(Eq, Sine));
    // Clearing a selection goes through the root, as the IDE's designer wants it.
    Bridge->SelectComponents({});
    // Clearing produces two notifications, one with the root form Unit1 selected and one with
    // nothing. The calls at the top logged none because the selection was already empty.
    EXPECT_THAT(Log, ElementsAre("Selection(Eq,Sine)", "Selection(Sine)", "Selection(Unit1)", "Selection()"));
    EXPECT_FALSE(Bridge->HasDesignerSelection());
    EXPECT_EQ(Bridge->GetEditRoot(), Module->GetRoot());
}

TEST_F(DesignerBridge, ModifiedAndRefreshViewBothTellTheIDE) {
    TLoggingDesign Design(Log);
    Bridge->Modified();
    EXPECT_TRUE(Module->GetModified());
    Bridge->RefreshView();
    // RefreshView has no notification of its own; it reports the same modification as Modified,
    // hence two equal entries.
    EXPECT_THAT(Log, ElementsAre("ItemsModified", "ItemsModified"));
}

TEST_F(DesignerBridge, ComponentEditorRunsWhenTheClassHasOne) {
    EXPECT_FALSE(Bridge->ComponentEditorExecute(Sine));
    RegisterComponentEditor(ClassOf<TVLSineGenerator>(), [&](TComponent*, IDesigner* ADesigner) {
        // The factory must receive the IDE's own designer, the one the bridge was created with,
        // and not the bridge.
        EXPECT_EQ(ADesigner, static_cast<IDesigner*>(Designer));
        return IPtr<IComponentEditor>(new TLoggingComponentEditor(Log));
    });
    EXPECT_TRUE(Bridge->ComponentEditorExecute(Sine));
    // The editor is registered for the sine generator's class only, so the equalizer still has
    // none and nothing more is logged.
    EXPECT_FALSE(Bridge->ComponentEditorExecute(Eq));
    EXPECT_THAT(Log, ElementsAre("Edit"));
}

TEST_F(DesignerBridge, TheEditorsVerbsBecomeMenuItems) {
    // Without a component editor: an empty list, not none.
    ASSERT_TRUE(Bridge->ComponentEditorGetMenuItems(Sine));
    EXPECT_EQ(Bridge->ComponentEditorGetMenuItems(Sine)->GetCount(), 0);
    RegisterComponentEditor(ClassOf<TVLSineGenerator>(), [&](TComponent*, IDesigner*) {
        return IPtr<IComponentEditor>(new TLoggingComponentEditor(Log));
    });
    IPtr<IComponentEditorMenuItems> Items = Bridge->ComponentEditorGetMenuItems(Sine);
    ASSERT_EQ(Items->GetCount(), 2);
    EXPECT_EQ(Items->GetItem(1)->GetCaption(), "Verb1");
    // Running the second item must reach ExecuteVerb with index 1. The test holds only Items,
    // never the editor, so the items have to see to it that an editor is there when they run.
    Items->GetItem(1)->Execute();
    EXPECT_THAT(Log, ElementsAre("ExecuteVerb1"));
}

TEST_F(DesignerBridge, EditPinOpensThePropertyOrSubPropertyOfThePin) {
    std::vector<std::string> Edited;
    // Stands in for the property editor by writing down the instance and path it is asked to open,
    // for example Eq:Control.Reset.
    SetPropertyEditHandler([&](TPersistent* AInstance, const std::string& APath) {
        Edited.push_back(static_cast<TComponent*>(AInstance)->GetName() + ":" + APath);
    });
    IPtr<IVLEDesignerInterface> GraphBridge = Bridge;
    TVLEGraph Graph(Module->GetFileName(), GraphBridge, nullptr);
    auto* SineBox = New<TVLETestComponentBox>(&Graph, Sine);
    auto* EqBox = New<TVLETestComponentBox>(&Graph, Eq);
    auto* Dispatcher = New<TVLETestDispatcherBox>(&Graph);
    struct TCase {
        TVLEBasicProxi* Box;
        TComponent* Component;
        std::string Pin;
        std::string Edited;  // "" when nothing is edited
    };
    // A pin in a nested object edits the sub-property; a collection item's pin names no
    // property; a pin on a dispatcher box is not a component's.
    const TCase Cases[] = {
        {SineBox, Sine, "Output", "Sine:Output"},
        {EqBox, Eq, "Control.Reset", "Eq:Control.Reset"},
        {EqBox, Eq, "Bands[0].Output", ""},
        {Dispatcher, Sine, "Output", ""},
    };
    for (const TCase& Case : Cases) {
        // Looks up the real pin by its full name. Without the assertion, a misspelled name would
        // pass a null pin on and the cases that expect no edit would succeed for the wrong reason.
        TVLBasicPin* Pin = nullptr;
        for (TVLBasicPin* P : VLGetComponentPins(Case.Component))
            if (P->GetFullName() == Case.Pin) Pin = P;
        ASSERT_NE(Pin, nullptr) << Case.Pin;
        auto* Point = New<TVLETestPinPoint>(Case.Box, Case.Pin, 1, false, Pin);
        // Emptied for each case, so an edit left from the one before cannot satisfy or spoil the
        // comparison.
        Edited.clear();
        Bridge->EditPin(Point);
        // Freed here: it leaves its box's pins, whichever box kind frees what it still holds.
        Free(Point);
        EXPECT_EQ(Edited,
                  Case.Edited.empty() ? std::vector<std::string>{} : std::vector<std::string>{Case.Edited})
            << Case.Pin;
    }
    // A null point must be accepted; the test passes if the call simply returns.
    Bridge->EditPin(nullptr);
}
