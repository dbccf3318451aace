/*
 * Runs popup menus against a scripted presenter instead of a real menu loop. The fixture builds a
 * menu of three items whose handlers write to one shared log, so tests can check both what was
 * shown and the order of events. A choice has to be queued before Popup is called, since Popup
 * takes it while it runs. The remaining tests edit the item list directly and turn shortcuts into
 * text.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Menus.h"

namespace {

class Menus : public testing::Test {
protected:
    void SetUp() override {
        Previous = SetMenuPresenter(Script);
        Menu = New<TPopupMenu>(nullptr);
        for (const char* Name : {"First", "Line", "Second"}) {
            auto* Item = New<TMenuItem>(Menu);
            Item->SetName(Name);
            Item->SetCaption(std::string(Name) == "Line" ? "-" : Name);
            // Name is captured as a pointer to a string literal, so the handler can still use it
            // after the loop has ended.
            Item->OnClick = [this, Name](TObject*) { Log.push_back(std::string("click ") + Name); };
            Menu->GetItems()->Add(Item);
        }
        Menu->OnPopup = [this](TObject*) { Log.push_back("popup"); };
    }
    void TearDown() override {
        Free(Menu);
        SetMenuPresenter(Previous);
    }
    TMenuItem* Item(int AIndex) { return Menu->GetItems()->GetItem(AIndex); }

    std::shared_ptr<TScriptedMenuPresenter> Script = std::make_shared<TScriptedMenuPresenter>();
    std::shared_ptr<TMenuPresenter> Previous;
    TPopupMenu* Menu = nullptr;
    std::vector<std::string> Log;
};

TEST_F(Menus, PopupRecordsTheStateShownAndClicksTheChoiceAfterwards) {
    Item(0)->SetVisible(false);
    Item(2)->SetEnabled(false);
    // This replaces the handler from SetUp, so it has to log "popup" itself.
    Menu->OnPopup = [this](TObject*) {
        Log.push_back("popup");
        Item(2)->SetEnabled(true);  // OnPopup runs before the menu shows
    };
    Script->Choose("Second");
    Menu->Popup(30, 40);
    ASSERT_EQ(Script->GetLog().size(), 1u);
    const TShownMenu& Shown = Script->GetLog()[0];
    EXPECT_EQ(Shown.Point, (TPoint{30, 40}));
    EXPECT_FALSE(Shown.Item("First").Visible);
    EXPECT_TRUE(Shown.Item("Second").Enabled);
    EXPECT_EQ(Shown.VisibleCaptions(), (std::vector<std::string>{"-", "Second"}));
    EXPECT_EQ(Log, (std::vector<std::string>{"popup", "click Second"}));

    Menu->Popup(0, 0);  // nothing queued: closed without a choice
    // The third entry is this second "popup"; no click follows it.
    EXPECT_EQ(Log.size(), 3u);
}

TEST_F(Menus, ChoosingAHiddenOrDisabledItemIsAScriptError) {
    Item(0)->SetVisible(false);
    Script->Choose("First");
    EXPECT_THROW(Menu->Popup(0, 0), Exception);
    // Showing the item again leaves its disabled state as the sole reason for the second throw.
    Item(0)->SetVisible(true);
    Item(0)->SetEnabled(false);
    Script->Choose("First");
    EXPECT_THROW(Menu->Popup(0, 0), Exception);
}

TEST_F(Menus, InsertDeleteAndFreeKeepTheItemListConsistent) {
    TMenuItem* Root = Menu->GetItems();
    auto* Verb = New<TMenuItem>(Menu);
    Verb->SetCaption("Verb");
    Root->Insert(0, Verb);
    EXPECT_EQ(Root->IndexOf(Verb), 0);
    // The index counts the item's old place. Verb leaves index 0, the others move down by one, and
    // it lands before Second at 3 - 1 = 2.
    Root->Insert(3, Verb);  // moving an item within its parent
    EXPECT_EQ(Root->GetItem(2), Verb);
    // Delete unlinks the item without freeing it, which is why Verb can be inserted again below.
    Root->Delete(2);
    EXPECT_EQ(Verb->GetParent(), nullptr);
    Root->Insert(0, Verb);
    Free(Verb);  // freeing unlinks it
    EXPECT_EQ(Root->GetCount(), 3);
    EXPECT_EQ(Root->GetItem(0)->GetName(), "First");
    EXPECT_THROW(Root->Insert(5, New<TMenuItem>(Menu)), EListError);
}

TEST(MenuShortCuts, TextsOfTheEditorsShortCuts) {
    EXPECT_EQ(ShortCutToText(ShortCut('G', ssCtrl)), "Ctrl+G");
    EXPECT_EQ(ShortCutToText(ShortCut('A', ssCtrl)), "Ctrl+A");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_ESCAPE, 0)), "Esc");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, 0)), "Del");
    EXPECT_EQ(ShortCutToText(0), "");
}

}  // namespace
