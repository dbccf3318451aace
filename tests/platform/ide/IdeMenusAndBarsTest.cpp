// The IDE's main menu, image list, tool bars and the actions a package adds to them.

#include "IdeTestSupport.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ToolBars.h"

using testing::ElementsAre;

namespace {

// Collects the names in menu order, so a comparison checks both which items are there and where
// they stand. An empty menu gives an empty vector.
std::vector<std::string> Names(TMenuItem* AMenu) {
    std::vector<std::string> Result;
    for (int I = 0; I < AMenu->GetCount(); ++I)
        Result.push_back(AMenu->GetItem(I)->GetName());
    return Result;
}

// One action serves both the menu and the tool bar tests. Its handlers write to the inherited Log,
// so a test can see whether the action ran or was only updated, and in what order.
class MenusAndBars : public IdeTest {
protected:
    MenusAndBars() : Services(BorlandIDEServices<INTAServices>()) {
        Action = New<TCustomAction>(nullptr);
        Action->SetCaption("Velter Editor");
        Action->OnExecute = [this](TObject*) { Log.push_back("Execute"); };
        Action->OnUpdate = [this](TObject*) { Log.push_back("Update"); };
    }
    // A test that frees the action itself must set the pointer to null, or it would be freed a
    // second time here.
    ~MenusAndBars() override { Free(Action); }

    IPtr<INTAServices> Services;
    TCustomAction* Action;
};

}  // namespace

TEST_F(MenusAndBars, AnItemGoesAfterItsReferenceAndRunsItsAction) {
    TMenuItem* View = Host->GetMenusAndBars().FindMenuItem("ViewMenu");
    auto* Item = New<TMenuItem>(nullptr);
    Item->SetName("ViewVelterItem");
    // The reference named for this item does not exist. It is not dropped: it ends up last in the
    // main menu itself.
    auto* Lost = New<TMenuItem>(nullptr);
    Lost->SetName("LostItem");
    Services->MenuBeginUpdate();
    Services->InsertActionMenuItem(Action, Item, "ViewToggleFormItem", true, false);
    Services->InsertActionMenuItem(Action, Lost, "NoSuchItem", true, false);
    Services->RefreshMenu(Services->GetMainMenu());
    // The level is still 1 after RefreshMenu, so refreshing does not close the update block;
    // MenuEndUpdate has to balance MenuBeginUpdate.
    EXPECT_EQ(Host->GetMenusAndBars().GetMenuUpdateLevel(), 1);
    Services->MenuEndUpdate();

    EXPECT_THAT(Names(View), ElementsAre("ViewToggleFormItem", "ViewVelterItem"));
    EXPECT_EQ(Names(Services->GetMainMenu()).back(), "LostItem");
    EXPECT_EQ(Host->GetLog().size(), 1u);
    // The item was given only a name, so this caption comes from the action.
    EXPECT_EQ(Item->GetCaption(), "Velter Editor");
    Item->Click();
    Host->Idle();
    EXPECT_THAT(Log, ElementsAre("Execute", "Update"));
    // Freed items and actions are forgotten.
    Free(Item);
    Free(Lost);
    Free(Action);
    Action = nullptr;
    // An idle pass after the frees would reach a dangling item or action if the host still held
    // one.
    Host->Idle();
    EXPECT_EQ(View->GetCount(), 1);
}

TEST_F(MenusAndBars, ButtonsComeAndGoAndTheIDEsOwnStay) {
    TToolBar* ViewBar = Services->GetToolBar("ViewToolBar");
    ASSERT_NE(ViewBar, nullptr);
    EXPECT_EQ(ViewBar->GetButtonCount(), 2);
    auto* Button = static_cast<TToolButton*>(
        Services->AddToolButton("ViewToolBar", "VelterEditorSpeedBtn", Action, false, ""));
    EXPECT_EQ(Services->AddToolButton("NoBar", "X", Action, false, ""), nullptr);
    ASSERT_EQ(ViewBar->GetButtonCount(), 3);
    EXPECT_EQ(ViewBar->GetButton(2), Button);
    Button->Click();
    EXPECT_THAT(Log, ElementsAre("Execute"));

    // The cast to TControl comes first because the message carries a bare address, which must be
    // that of the TControl part. With 0 as the last argument the button leaves the bar, 3 down to
    // 2, but is not destroyed, so the test still frees it.
    ViewBar->Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(static_cast<TControl*>(Button)), 0);
    EXPECT_EQ(ViewBar->GetButtonCount(), 2);
    Free(Button);

    TToolBar* Own = Services->NewToolBar("VelterEditorToolbar", "Velter Editor", "", false);
    EXPECT_EQ(Services->GetToolBar("VelterEditorToolbar"), Own);
    EXPECT_FALSE(Own->GetVisible());
    Free(Own);
    EXPECT_EQ(Services->GetToolBar("VelterEditorToolbar"), nullptr);
}

TEST_F(MenusAndBars, ImagesJoinTheMainListAfterThoseThereBefore) {
    TImageList Images(nullptr);
    TBitmap Strip;
    Strip.SetPixelFormat(pf24bit);
    // A strip 48 pixels wide holds three 16 pixel images, which is why the second AddImages
    // answers Before + 3. The answer is the index of the first image added.
    Strip.SetSize(16 * 3, 16);
    Images.AddMasked(&Strip, clPurple);
    const int32_t Before = Services->GetImageList()->GetCount();
    EXPECT_EQ(Services->AddImages(&Images, "VelterEditorActionImages"), Before);
    EXPECT_EQ(Services->AddImages(&Images, "Again"), Before + 3);
}
