// A component editor's verbs run from a box's caption buttons in the editor tab, with the preview
// linked as a second surface: a verb that deletes the component frees the box under the click.

#include <gtest/gtest.h>

#include "editor/VLEditorExpertUnit.h"
#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLSubViewFrameUnit.h"
#include "editor/VelterEditorDsnD18.h"
#include "graph/VLEditorGraph.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeModules.h"
#include "platform/vcl/Menus.h"
#include "support/ControlsTestSupport.h"
#include "support/TempFolder.h"

// A gate of the test's own, so that its component editor is the only one it gets.
class TVLDoomedGate : public TVLGate {
public:
    using TVLGate::TVLGate;
};

namespace {
// "Edit" (also the default action) and "Delete" both delete the component through its designer.
class TDeletingEditor : public TInterfacedObject, public IComponentEditor {
public:
    TDeletingEditor(TComponent* AComponent, IDesigner* ADesigner)
        : FComponent(AComponent), FDesigner(ADesigner) {}
    void Edit() override { Delete(); }
    int32_t GetVerbCount() override { return 2; }
    std::string GetVerb(int32_t AIndex) override { return AIndex == 0 ? "Edit" : "Delete"; }
    void ExecuteVerb(int32_t) override { Delete(); }

private:
    void Delete() { dynamic_cast<ide::TIDEDesigner*>(FDesigner)->DeleteComponent(FComponent); }
    TComponent* FComponent;
    IDesigner* FDesigner;
};

constexpr const char* Unit1 = R"({"class": "TCustomForm", "name": "Unit1", "components": [
    {"class": "TVLSineGenerator", "name": "Sine"},
    {"class": "TVLDoomedGate", "name": "Doomed"}],
  "connections": [{"from": "Sine:Output", "to": "Doomed:Input"}]})";

class ComponentVerbs : public testing::Test {
protected:
    ComponentVerbs() {
        VLRegisterExampleComponents();
        RegisterComponentEditor(ClassOf<TVLDoomedGate>(), [](TComponent* AComponent, IDesigner* ADesigner) {
            return IPtr<IComponentEditor>(new TDeletingEditor(AComponent, ADesigner));
        });
        PreviousMenus = SetMenuPresenter(Menus);
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        Host->LoadPackage(VelterEditorDsnD18());
    }
    ~ComponentVerbs() override {
        Host.reset();
        SetMenuPresenter(PreviousMenus);
        RegisterComponentEditor(ClassOf<TVLDoomedGate>(), {});
    }

    TTempFolder Folder;
    std::shared_ptr<TScriptedMenuPresenter> Menus = std::make_shared<TScriptedMenuPresenter>();
    std::shared_ptr<TMenuPresenter> PreviousMenus;
    std::unique_ptr<ide::Host> Host;
};

TEST_F(ComponentVerbs, AVerbThatDeletesTheComponentFreesTheBoxUnderTheClick) {
    // Two verbs: the box has Setup (button 0) for the default action, then DropDown (button 1)
    // for the verbs' menu; the right button opens the context menu with the verbs too.
    const struct {
        const char* Way;
        int32_t Button;  // -1: the context menu on the box's body
    } Cases[] = {{"Setup", 0}, {"DropDown", 1}, {"context menu", -1}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Way);
        TTempFolder::Put(Folder.PathOf("Unit1.vmod"), Unit1);
        IPtr<ide::TIDEModule> Module = Host->OpenModule(Folder.PathOf("Unit1.vmod"));
        // The preview shows the module and the tab's drawing form is the primary surface.
        VelterEditorDataModule()->FEditorNavigationViewAction->Execute();
        Host->ActivateForm(Module.get());
        Host->GetEditorWindow().ShowTab(Module.get(), "Velter");
        auto* Frame =
            dynamic_cast<TVLSubViewFrame*>(Host->GetEditorWindow().GetFrame(Module.get(), "Velter"));
        ASSERT_NE(Frame, nullptr);
        TVLEGraph* Graph = Frame->GetToolsForm()->GetGraph();
        ASSERT_NE(Graph, nullptr);
        ASSERT_EQ(TVLEditorNavigationDockToolForm::Instance()->FNavigationForm->GetGraph(), Graph);
        TComponent* Doomed = Module->GetRoot()->FindComponent("Doomed");
        TVLEComponent* Box = Graph->FProxiesList->GetComponentProxy(Doomed, false);
        ASSERT_NE(Box, nullptr);
        Box->TestCalculateSize();
        if (Case.Button != 0) Menus->Choose("Delete");

        // Pressed and released on the drawing form, at zoom 1 and unscrolled.
        const TPoint At =
            Case.Button >= 0
                ? Box->FInnerObjects->FButtonList->GetItem(Case.Button)->GetAbsolutePosition()
                : TPoint{Box->GetPosition().X + Box->GetSize().cx / 2, Box->GetPosition().Y + 24};
        const Qt::MouseButton Mouse = Case.Button >= 0 ? Qt::LeftButton : Qt::RightButton;
        TControl* Form = Frame->GetToolsForm()->DrawForm;
        SendMouse(Form, QEvent::MouseButtonPress, {At.X + 4, At.Y + 4}, Mouse);
        SendMouse(Form, QEvent::MouseButtonRelease, {At.X + 4, At.Y + 4}, Mouse);
        Application->ProcessMessages();
        EXPECT_EQ(Module->GetRoot()->FindComponent("Doomed"), nullptr);
        EXPECT_EQ(Graph->FProxiesList->GetCountComponents(), 1);
        EXPECT_TRUE(Module->GetModified());
        EXPECT_TRUE(Host->GetLog().empty()) << Host->GetLog().front();
        Host->CloseModule(Module.get());
    }
    EXPECT_EQ(Menus->GetLog().size(), 2u);  // the drop-down's and the context menu, each once
}

}  // namespace

VL_CLASS(TVLDoomedGate, TVLGate) VL_END_CLASS
