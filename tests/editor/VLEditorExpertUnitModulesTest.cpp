// Module notifiers in the stand-in IDE: each open form module gets its graph, read from the
// layout file on open, and the layout is written after a save, beside the new name on Save As.

#include "editor/VLEditorExpertUnitModules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "editor/VLEditorExpertUnit.h"
#include "graph/VLEditorGraph.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeModules.h"
#include "platform/vcl/Dialogs.h"
#include "support/TempFolder.h"

namespace {

// Writes small form modules, a generator wired to a scope, into a temporary folder, opens, saves
// and closes them through the host, and checks what the editor's data module does in response.
// Results are read in three places: the graph registered for the module, the files beside the
// module file, and the notifier counts on its form and source editors. The fixture creates the
// host before the data module and releases them in the reverse order, because the data module's
// notifiers sit on editors the host opened.
std::string FormModule(const std::string& ARootClass, const std::string& AName) {
    return R"({"class": ")" + ARootClass + R"(", "name": ")" + AName + R"(", "components": [
        {"class": "TVLSineGenerator", "name": "Sine"},
        {"class": "TVLScope", "name": "Scope"}],
      "connections": [{"from": "Sine:Output", "to": "Scope:Input"}]})";
}

// The data module is made directly here instead of coming with the editor's package, so a test can
// hand it to a notifier or destroy it while modules are still open.
class ModuleNotifiers : public testing::Test {
protected:
    ModuleNotifiers() {
        VLRegisterExampleComponents();
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        DataModule.reset(New<TVelterEditorDataModule>(nullptr));
    }
    ~ModuleNotifiers() override {
        DataModule.reset();
        Host.reset();
    }

    // AName becomes both the file name and the root's name, and the returned path goes straight to
    // OpenModule. The root class decides whether a graph is made: the default gets one,
    // TDataModule gets none.
    std::string Put(const std::string& AName, const std::string& ARootClass = "TCustomForm") {
        const std::string Path = Folder.PathOf(AName + ".vmod");
        TTempFolder::Put(Path, FormModule(ARootClass, AName));
        return Path;
    }
    // Null when the module has no graph. Look it up again after a module is closed and reopened; a
    // pointer from before the close must not be used.
    TVLEGraph* GraphOf(ide::TIDEModule* AModule) { return DataModule->GetGdaphByModule(AModule).Graph; }
    // Needs a graph with at least one box. The layout test compares item 0 before and after a
    // reopen, so it counts on the boxes coming in the same order.
    TVLESelectableObject* FirstBox(TVLEGraph* AGraph) { return AGraph->FProxiesList->GetItem(0); }

    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
    std::unique_ptr<TVelterEditorDataModule, TFreeDeleter> DataModule;
};

TEST_F(ModuleNotifiers, LayoutIsWrittenAfterAModifiedSaveAndReadOnTheNextOpen) {
    const std::string Vld = Folder.PathOf("Unit1.vld");
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Put("Unit1"));
    TVLEGraph* Graph = GraphOf(Module.get());
    ASSERT_NE(Graph, nullptr);
    ASSERT_EQ(Graph->FProxiesList->GetCount(), 2);

    // Unmodified: nothing is written.
    Graph->ClearModified();
    Host->SaveModule(Module.get());
    EXPECT_FALSE(std::filesystem::exists(Vld));

    FirstBox(Graph)->SetPosition(TPoint{320, 240});
    Graph->SetModified();
    Host->SaveModule(Module.get());
    ASSERT_TRUE(std::filesystem::exists(Vld));
    EXPECT_FALSE(Graph->IsModified());
    // A second modified save keeps the previous layout as the backup.
    const std::string First = TTempFolder::Bytes(Vld);
    Graph->SetModified();
    Host->SaveModule(Module.get());
    EXPECT_EQ(TTempFolder::Bytes(Folder.PathOf("Unit1.~vld")), First);
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("Unit1.tmpvld")));

    Host->CloseModule(Module.get());
    EXPECT_EQ(DataModule->FModulesList.GetCount(), 0);
    Module = Host->OpenModule(Folder.PathOf("Unit1.vmod"));
    Graph = GraphOf(Module.get());
    ASSERT_NE(Graph, nullptr);
    const TPoint Read = FirstBox(Graph)->GetPosition();
    EXPECT_EQ(Read.X, 320);
    EXPECT_EQ(Read.Y, 240);
}

TEST_F(ModuleNotifiers, SaveAsWritesTheLayoutBesideTheNewName) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Put("Unit1"));
    TVLEGraph* Graph = GraphOf(Module.get());
    ASSERT_NE(Graph, nullptr);
    // With the mark cleared a plain save would write no layout, so the file found below shows that
    // Save As writes one regardless.
    Graph->ClearModified();
    Host->SaveModuleAs(Module.get(), Folder.PathOf("Renamed.vmod"));
    EXPECT_TRUE(std::filesystem::exists(Folder.PathOf("Renamed.vld")));
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("Unit1.vld")));
    EXPECT_FALSE(Graph->IsModified());
    // The extension is stripped once: a dotted unit name keeps its dots.
    EXPECT_EQ(Graph->ModuleName, Folder.PathOf("Renamed"));
}

TEST_F(ModuleNotifiers, AFailedLayoutWriteIsToldAndKeepsTheModuleMarkedModified) {
    const auto Dialogs = std::make_shared<TScriptedMessageDlg>();
    const auto Previous = SetMessageDlgPresenter(Dialogs);
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Put("Unit1"));
    TVLEGraph* Graph = GraphOf(Module.get());
    ASSERT_NE(Graph, nullptr);
    // A folder in the layout file's place: the final rename fails.
    std::filesystem::create_directories(Folder.PathOf("Unit1.vld/blocker"));
    Graph->SetModified();
    // Queued before the save, since the message is shown while SaveModule is still running.
    Dialogs->Answer(mrOk);
    Host->SaveModule(Module.get());
    EXPECT_TRUE(Graph->IsModified());
    // The module file was written, but the module stays marked: closing it asks first.
    EXPECT_TRUE(Module->GetModified());
    EXPECT_FALSE(std::filesystem::exists(Folder.PathOf("Unit1.tmpvld")));
    ASSERT_EQ(Dialogs->GetLog().size(), 1u);
    const TMessageDlgRequest& Told = Dialogs->GetLog().front();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this text.
    EXPECT_EQ(Told.Message.rfind("'" + Folder.PathOf("Unit1.vld") + "' was not saved: ", 0), 0u)
        << Told.Message;
    EXPECT_NE(Told.Message.find("Is a directory"), std::string::npos) << Told.Message;
    EXPECT_NE(Told.Message.find("The module itself was saved"), std::string::npos) << Told.Message;
    EXPECT_EQ(Told.Type, mtError);
    // Each save tries once and tells once; once the name is free again, the next save writes
    // the layout and tells nothing.
    Dialogs->Answer(mrOk);
    Host->SaveModule(Module.get());
    EXPECT_EQ(Dialogs->GetLog().size(), 2u);
    // The folder holds a subfolder, which a plain remove would refuse.
    std::filesystem::remove_all(Folder.PathOf("Unit1.vld"));
    Host->SaveModule(Module.get());
    EXPECT_TRUE(std::filesystem::is_regular_file(Folder.PathOf("Unit1.vld")));
    EXPECT_FALSE(Graph->IsModified());
    EXPECT_FALSE(Module->GetModified());
    EXPECT_EQ(Dialogs->GetLog().size(), 2u);
    SetMessageDlgPresenter(Previous);
}

TEST_F(ModuleNotifiers, ARootWithoutADesignerGetsNoGraphAndIsNotRetried) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Put("Data1", "TDataModule"));
    ASSERT_EQ(DataModule->FModulesList.GetCount(), 1);
    auto* Notifier =
        dynamic_cast<TIVelterModuleNotifier*>(DataModule->FModulesList.GetItem(0)->GetNotifier());
    ASSERT_NE(Notifier, nullptr);
    EXPECT_EQ(Notifier->FFormComponent, Module->GetRoot());
    // Activation is the second chance to build a graph, as the next test shows; here it must leave
    // none.
    Host->ActivateForm(Module.get());
    EXPECT_EQ(GraphOf(Module.get()), nullptr);
    Host->CloseModule(Module.get());
    EXPECT_EQ(DataModule->FModulesList.GetCount(), 0);
}

TEST_F(ModuleNotifiers, ARootNotReadyAtOpenIsShownAndItsGraphArrangedAtActivation) {
    const std::string Path = Put("Unit1");
    // A layout that would place the box far away: an activation does not read it.
    {
        IPtr<ide::TIDEModule> Module = Host->OpenModule(Path);
        FirstBox(GraphOf(Module.get()))->SetPosition(TPoint{5000, 5000});
        GraphOf(Module.get())->SetModified();
        Host->SaveModule(Module.get());
        Host->CloseModule(Module.get());
    }
    // The notifier is made by hand on a form editor whose root has no component yet.
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Path);
    // Set after the open, so only the notifier made below meets this root; the one registered by
    // the open already has its graph.
    Module->GetFormEditor()->RootScript = ide::TRootScript::NoHandleUntilShown;
    const int32_t Shown = Module->GetFormEditor()->GetShowCount();
    IPtr<TIVelterModuleNotifier> Notifier = TIVelterModuleNotifier::Create(
        DataModule.get(), Module->GetFileName(), Module->GetFormEditor(), Module->GetSourceEditor(), true);
    EXPECT_EQ(Notifier->FGraph.Graph, nullptr);
    // Creation shows the form once; counting from Shown leaves out earlier shows.
    EXPECT_EQ(Module->GetFormEditor()->GetShowCount(), Shown + 1);
    Notifier->FormActivated();
    ASSERT_NE(Notifier->FGraph.Graph, nullptr);
    // The saved layout would give 5000, so another X means the box was arranged instead.
    EXPECT_NE(FirstBox(Notifier->FGraph.Graph)->GetPosition().X, 5000);
}

TEST_F(ModuleNotifiers, ClosingWhileRoutingAndWithItsGraphActiveLeavesNothingBehind) {
    IPtr<ide::TIDEModule> Module = Host->OpenModule(Put("Unit1"));
    TVLEGraph* Graph = GraphOf(Module.get());
    ASSERT_NE(Graph, nullptr);
    // No tab is shown to make this graph active, so the test sets it and expects the close to
    // clear it.
    DataModule->FActiveGraph = DataModule->GetGdaphByModule(Module.get());
    Graph->InvalidateLinks();
    Graph->ArrangeLinks();
    Host->CloseModule(Module.get());
    EXPECT_EQ(DataModule->FActiveGraph.Graph, nullptr);
    EXPECT_EQ(DataModule->FModulesList.GetCount(), 0);
    // The IPtr keeps the module object alive after the close, so its editors can still be asked.
    EXPECT_EQ(Module->GetFormEditor()->GetNotifierCount(), 0);
    EXPECT_EQ(Module->GetSourceEditor()->GetNotifierCount(), 0);
}

TEST_F(ModuleNotifiers, ModulesAreRegisteredOnceAndAllReleasedWhenTheDataModuleGoes) {
    IPtr<ide::TIDEModule> A = Host->OpenModule(Put("Unit1"));
    IPtr<ide::TIDEModule> B = Host->OpenModule(Put("Unit2"));
    // Both modules were registered as they opened; this second pass must add neither again, so the
    // count stays 2.
    DataModule->PopulateOpenModules("");
    ASSERT_EQ(DataModule->FModulesList.GetCount(), 2);
    EXPECT_EQ(DataModule->FModulesList.IndexOfModule(B.get()), 1);
    EXPECT_EQ(A->GetFormEditor()->GetNotifierCount(), 1);
    EXPECT_EQ(A->GetSourceEditor()->GetNotifierCount(), 1);
    // Released while both modules are open, so the counts of 0 come from the data module detaching
    // its notifiers and not from a close.
    DataModule.reset();
    for (ide::TIDEModule* M : {A.get(), B.get()}) {
        EXPECT_EQ(M->GetFormEditor()->GetNotifierCount(), 0);
        EXPECT_EQ(M->GetSourceEditor()->GetNotifierCount(), 0);
    }
}

}  // namespace
