// One module's life in the stand-in IDE with the editor's package loaded, in the IDE's call
// orders: open (layout read), connect in the editor tab (the IDE hears the module changed),
// save (module file and layout, the layout once per save through its temporary with a
// backup), Save As, and closing while a routing pass runs; then the bad input around it.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/VLEditorExpertUnit.h"
#include "editor/VLEditorNavigationDockToolFormUnit.h"
#include "editor/VLSubViewFrameUnit.h"
#include "editor/VelterEditorDsnD18.h"
#include "graph/VLEditorGraph.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeModules.h"
#include "platform/ide/ModuleFile.h"
#include "platform/vcl/Dialogs.h"
#include "support/FileFailures.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* Unit1 = R"({"class": "TCustomForm", "name": "Unit1", "components": [
        {"class": "TVLSineGenerator", "name": "Sine"},
        {"class": "TVLScope", "name": "Scope"},
        {"class": "TVLScope", "name": "Scope2"}],
      "connections": [{"from": "Sine:Output", "to": "Scope:Input"}]})";

class ModuleLife : public testing::Test {
protected:
    ModuleLife() {
        VLRegisterExampleComponents();
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        Host->LoadPackage(VelterEditorDsnD18());
        TTempFolder::Put(Path("Unit1.vmod"), Unit1);
    }
    std::string Path(const std::string& AName) const { return Folder.PathOf(AName); }
    TVLEGraph* GraphOf(ide::TIDEModule* AModule) {
        return VelterEditorDataModule()->GetGdaphByModule(AModule).Graph;
    }
    template <class T>
    T* Component(ide::TIDEModule* AModule, const char* AName) {
        return dynamic_cast<T*>(AModule->GetRoot()->FindComponent(AName));
    }
    TVLEPinProxyPoint* Point(ide::TIDEModule* AModule, TVLObject* APin) {
        return GraphOf(AModule)->GetPinPointFromObject(APin);
    }
    TVLEBasicProxi* SineBox(ide::TIDEModule* AModule) {
        return Point(AModule, &Component<TVLSineGenerator>(AModule, "Sine")->Output)->GetOwner();
    }
    bool Exists(const std::string& AName) const { return std::filesystem::exists(Path(AName)); }

    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
};

TEST_F(ModuleLife, OpenConnectSaveSaveAsAndCloseWhileRouting) {
    // A first save places the generator; the next open reads that layout.
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path("Unit1.vmod"));
    ASSERT_NE(GraphOf(Module.get()), nullptr);
    SineBox(Module.get())->SetPosition(TPoint{320, 240});
    GraphOf(Module.get())->SetModified();
    Host->SaveModule(Module.get());
    const std::string FirstLayout = TTempFolder::Bytes(Path("Unit1.vld"));
    Host->CloseModule(Module.get());
    Module = Host->OpenModule(Path("Unit1.vmod"));
    TVLEGraph* Graph = GraphOf(Module.get());
    ASSERT_NE(Graph, nullptr);
    EXPECT_EQ(SineBox(Module.get())->GetPosition().X, 320);
    EXPECT_FALSE(Module->GetModified());

    // Connecting by two clicks in the shown tab tells the IDE the module changed.
    Host->GetEditorWindow().ShowTab(Module.get(), "Velter");
    ASSERT_EQ(VelterEditorDataModule()->FActiveGraph.Graph, Graph);
    auto* Sine = Component<TVLSineGenerator>(Module.get(), "Sine");
    auto* Scope2 = Component<TVLScope>(Module.get(), "Scope2");
    Graph->PinClick(Point(Module.get(), &Sine->Output), false);
    Graph->PinClick(Point(Module.get(), &Scope2->Input), false);
    EXPECT_TRUE(Sine->Output.IsConnectedToPin(&Scope2->Input));
    EXPECT_TRUE(Module->GetModified());
    EXPECT_TRUE(Graph->IsModified());
    SineBox(Module.get())->SetPosition(TPoint{480, 240});

    // Both editors hear AfterSave; the layout is written once, so the backup is the layout
    // before this save.
    Host->SaveModule(Module.get());
    EXPECT_FALSE(Module->GetModified());
    EXPECT_FALSE(Graph->IsModified());
    EXPECT_NE(TTempFolder::Bytes(Path("Unit1.vld")), FirstLayout);
    EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.~vld")), FirstLayout);
    EXPECT_FALSE(Exists("Unit1.tmpvld"));
    EXPECT_NE(TTempFolder::Bytes(Path("Unit1.vmod")).find("Scope2:Input"), std::string::npos);

    const std::string SavedModule = TTempFolder::Bytes(Path("Unit1.vmod"));
    const std::string SavedLayout = TTempFolder::Bytes(Path("Unit1.vld"));
    Host->SaveModuleAs(Module.get(), Path("Renamed.vmod"));
    EXPECT_TRUE(Exists("Renamed.vld"));
    EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.vmod")), SavedModule);
    EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.vld")), SavedLayout);

    // Closed with its tab shown while a routing pass runs: nothing of it is left.
    Graph->InvalidateLinks();
    Graph->ArrangeLinks();
    Host->CloseModule(Module.get());
    EXPECT_EQ(VelterEditorDataModule()->FActiveGraph.Graph, nullptr);
    EXPECT_EQ(VelterEditorDataModule()->FActiveFrame, nullptr);
    EXPECT_EQ(VelterEditorDataModule()->FModulesList.GetCount(), 0);
    EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.vld")), SavedLayout);
    EXPECT_TRUE(Host->GetLog().empty());

    // The renamed module reopens with the placement it was saved with.
    Module = Host->OpenModule(Path("Renamed.vmod"));
    EXPECT_EQ(SineBox(Module.get())->GetPosition().X, 480);
}

TEST_F(ModuleLife, AMoveSavedBeforeItWasPaintedIsInTheLayout) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path("Unit1.vmod"));
    Host->SaveModule(Module.get());
    ASSERT_FALSE(GraphOf(Module.get())->IsModified());
    // A move is reported to the designer at the next paint; the save comes first.
    SineBox(Module.get())->SetPosition(TPoint{320, 240});
    Host->SaveModule(Module.get());
    EXPECT_FALSE(GraphOf(Module.get())->IsModified());
    EXPECT_FALSE(Module->GetModified());
    Host->CloseModule(Module.get());
    Module = Host->OpenModule(Path("Unit1.vmod"));
    EXPECT_EQ(SineBox(Module.get())->GetPosition().X, 320);
}

TEST_F(ModuleLife, ADestroyedNoticeBeforeTheViewClosesEmptiesTheShownFrame) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path("Unit1.vmod"));
    Host->GetEditorWindow().ShowTab(Module.get(), "Velter");
    auto* Frame = dynamic_cast<TVLSubViewFrame*>(Host->GetEditorWindow().GetFrame(Module.get(), "Velter"));
    ASSERT_NE(Frame, nullptr);
    ASSERT_NE(Frame->GetToolsForm()->GetGraph(), nullptr);
    for (ide::TIDEEditor* E : Module->EditorsFormFirst())
        E->Notify<IOTANotifier>([](IOTANotifier* N) { N->Destroyed(); });
    TVelterEditorDataModule* DataModule = VelterEditorDataModule();
    EXPECT_EQ(DataModule->FModulesList.GetCount(), 0);
    EXPECT_EQ(DataModule->FActiveGraph.Graph, nullptr);
    EXPECT_EQ(DataModule->FActiveFrame, Frame);
    EXPECT_EQ(Frame->GetToolsForm()->GetGraph(), nullptr);
    // The tab's own close comes later and finds nothing to unlink.
    Host->CloseModule(Module.get());
    EXPECT_EQ(DataModule->FActiveFrame, nullptr);
    EXPECT_TRUE(Host->GetLog().empty());
}

TEST_F(ModuleLife, ClosingThePreviewedModuleWithNoTabShownEmptiesThePreview) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path("Unit1.vmod"));
    VelterEditorDataModule()->FEditorNavigationViewAction->Execute();
    TVLEditorNavigationDockToolForm* Preview = TVLEditorNavigationDockToolForm::Instance();
    ASSERT_NE(Preview, nullptr);
    Host->ActivateForm(Module.get());
    EXPECT_EQ(Preview->FNavigationForm->GetGraph(), GraphOf(Module.get()));
    Host->CloseModule(Module.get());
    EXPECT_EQ(Preview->FNavigationForm->GetGraph(), nullptr);
    // The preview window goes with the package.
    Host->UnloadPackage("VelterEditorDsnD18.bpl");
    EXPECT_EQ(TVLEditorNavigationDockToolForm::Instance(), nullptr);
}

TEST_F(ModuleLife, ACorruptOrUnreadableLayoutIsToldAndStillOpensTheModuleAndIsLeftAsItWas) {
    const auto Dialogs = std::make_shared<TScriptedMessageDlg>();
    const auto Previous = SetMessageDlgPresenter(Dialogs);
    const struct {
        const char* Name;
        bool Folder;
        const char* Bytes;
        const char* Reason;
    } Cases[] = {
        {"garbage", false, "\x01\x02 not a layout \xff", "is not a layout file; the boxes were arranged"},
        {"cut short, with a bad value", false,
         "<VERSION 1/>\r\n<UNIT Unit1>\r\n  <COMPONENT Sine>\r\n    <X 1e/>",
         "the placement of 1 box cannot be read: "},
        {"a folder", true, "", "cannot be read: it is not a file; the boxes were arranged"}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.Folder)
            std::filesystem::create_directory(Path("Unit1.vld"));
        else
            TTempFolder::Put(Path("Unit1.vld"), C.Bytes);
        Dialogs->Answer(mrOk);
        IPtr<ide::TIDEModule> Module = Host->OpenModule(Path("Unit1.vmod"));
        ASSERT_NE(GraphOf(Module.get()), nullptr);
        EXPECT_EQ(GraphOf(Module.get())->FProxiesList->GetCount(), 3);
        // The person is told which file and why, once.
        ASSERT_FALSE(Dialogs->GetLog().empty());
        const TMessageDlgRequest& Told = Dialogs->GetLog().back();
        EXPECT_EQ(Told.Message.rfind("'" + Path("Unit1.vld") + "'", 0), 0u) << Told.Message;
        EXPECT_NE(Told.Message.find(C.Reason), std::string::npos) << Told.Message;
        EXPECT_EQ(Told.Type, mtWarning);
        EXPECT_EQ(Told.Buttons, mbOK);
        Host->CloseModule(Module.get());
        if (C.Folder)
            EXPECT_TRUE(std::filesystem::is_directory(Path("Unit1.vld")));
        else
            EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.vld")), C.Bytes);
        std::filesystem::remove_all(Path("Unit1.vld"));
    }
    EXPECT_EQ(Dialogs->GetLog().size(), 3u);
    EXPECT_TRUE(Host->GetLog().empty());
    SetMessageDlgPresenter(Previous);
}

TEST_F(ModuleLife, ASaveThatCannotBeWrittenKeepsTheModuleAndItsLayoutAndMarksNothingSaved) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path("Unit1.vmod"));
    TVLEGraph* Graph = GraphOf(Module.get());
    Graph->SetModified();
    Host->SaveModule(Module.get());
    const std::string Layout = TTempFolder::Bytes(Path("Unit1.vld"));
    const std::string ModuleFile = TTempFolder::Bytes(Path("Unit1.vmod"));

    // The target folder cannot be written (a file stands in its place): the save fails before
    // the layout hears of it.
    TTempFolder::Put(Path("blocked"), "");
    SineBox(Module.get())->SetPosition(TPoint{640, 480});
    Graph->SetModified();
    EXPECT_ANY_THROW(Host->SaveModuleAs(Module.get(), Path("blocked/Unit1.vmod")));
    EXPECT_TRUE(Graph->IsModified());
    EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.vmod")), ModuleFile);
    EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.vld")), Layout);
    EXPECT_EQ(Module->GetModuleFile(), Path("Unit1.vmod"));
    // The module is still whole: the next save goes to its own name.
    Host->SaveModule(Module.get());
    const std::string Moved = TTempFolder::Bytes(Path("Unit1.vld"));
    EXPECT_NE(Moved, Layout);

    // A change to the module and one to the layout on a file system with room for neither:
    // nothing is marked saved, and with room again both are.
    const std::string Saved = TTempFolder::Bytes(Path("Unit1.vmod"));
    Component<TVLScope>(Module.get(), "Scope2")->SetName("Scope3");
    Module->GetDesigner()->Modified();
    SineBox(Module.get())->SetPosition(TPoint{320, 480});
    Graph->SetModified();
    {
        TFileSizeLimit Limit(Saved.size() / 2);
        EXPECT_THROW(Host->SaveModule(Module.get()), EModuleFileError);
    }
    EXPECT_TRUE(Module->GetModified());
    EXPECT_TRUE(Graph->IsModified());
    EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.vmod")), Saved);
    EXPECT_EQ(TTempFolder::Bytes(Path("Unit1.vld")), Moved);
    EXPECT_FALSE(Exists("Unit1.vmod.tmp"));
    Host->SaveModule(Module.get());
    EXPECT_FALSE(Module->GetModified());
    EXPECT_NE(TTempFolder::Bytes(Path("Unit1.vmod")).find("Scope3"), std::string::npos);
    EXPECT_NE(TTempFolder::Bytes(Path("Unit1.vld")), Moved);
}

}  // namespace
