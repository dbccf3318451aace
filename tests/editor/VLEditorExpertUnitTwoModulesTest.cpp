// Two modules open side by side in the stand-in IDE with the editor's package loaded: two copies
// of the example from different folders, and two files whose names differ only in case. Each
// diagram shows its own module only, and each save writes only its own module's boxes.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/VLEditorExpertUnit.h"
#include "editor/VelterEditorDsnD18.h"
#include "graph/VLEditorGraph.h"
#include "platform/components/VLExampleComponents.h"
#include "platform/ide/IdeDesigner.h"
#include "platform/ide/IdeHost.h"
#include "platform/ide/IdeModules.h"
#include "support/TempFolder.h"

namespace {

class TwoModules : public testing::Test {
protected:
    TwoModules() {
        VLRegisterExampleComponents();
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
        Host->LoadPackage(VelterEditorDsnD18());
    }
    // A copy of the example at ARelative (folders made as needed).
    std::string PutExample(const std::string& ARelative) {
        const std::string Path = Folder.PathOf(ARelative);
        std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
        TTempFolder::Put(Path, TTempFolder::Bytes(VELTER_EXAMPLES_DIR "/Filters.vmod"));
        return Path;
    }
    TVLEGraph* GraphOf(ide::TIDEModule* AModule) {
        return VelterEditorDataModule()->GetGdaphByModule(AModule).Graph;
    }
    static TVLBasicStateDispatcher* HubOf(ide::TIDEModule* AModule) {
        return static_cast<TVLStateHub*>(AModule->GetRoot()->FindComponent("Hub"))->GetDispatcher();
    }
    static TVLGate* GateOf(ide::TIDEModule* AModule) {
        return static_cast<TVLGate*>(AModule->GetRoot()->FindComponent("Gate"));
    }
    static int32_t Occurrences(const std::string& AText, const std::string& APart) {
        int32_t Result = 0;
        for (size_t At = AText.find(APart); At != std::string::npos; At = AText.find(APart, At + 1))
            ++Result;
        return Result;
    }

    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
};

TEST_F(TwoModules, EachCopyOfTheExampleShowsAndSavesOnlyItsOwnDispatcher) {
    IPtr<ide::TIDEModule> A = Host->OpenModule(PutExample("A/Filters.vmod"));
    TVLEGraph* GraphA = GraphOf(A.get());
    ASSERT_NE(GraphA, nullptr);
    GraphA->ClearModified();
    IPtr<ide::TIDEModule> B = Host->OpenModule(PutExample("B/Filters.vmod"));
    TVLEGraph* GraphB = GraphOf(B.get());
    ASSERT_NE(GraphB, nullptr);

    // Opening B leaves A's diagram as it was: one dispatcher box, A's own.
    for (auto [Module, Graph, Other] :
         {std::tuple{A.get(), GraphA, B.get()}, std::tuple{B.get(), GraphB, A.get()}}) {
        EXPECT_EQ(Graph->FProxiesList->GetCountDispatchers(), 1);
        EXPECT_NE(Graph->GetPinPointFromObject(HubOf(Module)), nullptr);
        EXPECT_EQ(Graph->GetPinPointFromObject(HubOf(Other)), nullptr);
    }
    EXPECT_FALSE(GraphA->IsModified());
    EXPECT_FALSE(A->GetModified());

    // A connection made in A's diagram, to A's dispatcher, is in A's saved module; A's layout
    // holds A's one dispatcher box.
    TVLGate* Gate = GateOf(A.get());
    GraphA->PinClick(GraphA->GetPinPointFromObject(&Gate->Hold), false);
    GraphA->PinClick(GraphA->GetPinPointFromObject(HubOf(A.get())), false);
    ASSERT_TRUE(Gate->Hold.IsConnectedToState(HubOf(A.get())));
    Host->SaveModule(A.get());
    EXPECT_NE(TTempFolder::Bytes(Folder.PathOf("A/Filters.vmod")).find(R"("from": "Gate:Hold")"),
              std::string::npos);
    EXPECT_EQ(Occurrences(TTempFolder::Bytes(Folder.PathOf("A/Filters.vld")), "<STATE "), 1);

    // A hub put on B's form shows in B's diagram only.
    auto* Hub2 = static_cast<TVLStateHub*>(B->GetDesigner()->InsertComponent(ClassOf<TVLStateHub>(), "Hub2"));
    EXPECT_NE(GraphB->GetPinPointFromObject(Hub2->GetDispatcher()), nullptr);
    EXPECT_EQ(GraphA->GetPinPointFromObject(Hub2->GetDispatcher()), nullptr);
}

TEST_F(TwoModules, FileNamesThatDifferOnlyInCaseAreTwoModules) {
    const std::string Upper = PutExample("Filters.vmod");
    const std::string Lower = PutExample("filters.vmod");
    IPtr<ide::TIDEModule> First = Host->OpenModule(Upper);
    IPtr<ide::TIDEModule> Second = Host->OpenModule(Lower);
    ASSERT_NE(First.get(), Second.get());
    EXPECT_EQ(Host->GetModules().size(), 2u);
    EXPECT_EQ(Second->GetModuleFile(), Lower);
    EXPECT_EQ(Host->FindModule(Upper), First.get());
    EXPECT_EQ(Host->FindModule(Lower), Second.get());
    // Each has its own diagram; opening a file open already shows its module again.
    ASSERT_NE(GraphOf(First.get()), nullptr);
    ASSERT_NE(GraphOf(Second.get()), nullptr);
    EXPECT_NE(GraphOf(First.get()), GraphOf(Second.get()));
    EXPECT_EQ(Host->OpenModule(Lower).get(), Second.get());
    EXPECT_EQ(Host->GetModules().size(), 2u);
}

}  // namespace
