// Stored colours: read from the IDE's registry key at load, written back only when changed.

#include "editor/VLEditorExpertUnitColors.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/VLOptionsFrameUnit.h"
#include "graph/VLEditorGraphDrawing.h"
#include "platform/ide/IdeHost.h"
#include "platform/rtl/Exceptions.h"
#include "support/TempFolder.h"

namespace {

// Gives each test the default colour table and a registry of its own in a temporary folder. The
// table is global, so it is reset before and after; otherwise a colour set by one test would show
// up in the next.
class StoredColors : public testing::Test {
protected:
    StoredColors() {
        GVLEDrawColors = VLEDefaultDrawColors;
        Host = std::make_unique<ide::Host>(Folder.PathOf("config"));
    }
    ~StoredColors() override { GVLEDrawColors = VLEDefaultDrawColors; }

    void Put(const std::string& AName, const std::string& AValue) {
        Host->GetRegistry().WriteValue(Key, AName, AValue);
    }
    // Tells only whether the value exists; its text is dropped.
    bool Has(const std::string& AName) {
        std::string Ignored;
        return Host->GetRegistry().ReadValue(Key, AName, Ignored);
    }

    const std::string Key = std::string(ide::Host::BaseRegistryKey) + "/VelterEditor";
    // Declared before the host, so the folder exists when the host is made and outlives it at the
    // end.
    TTempFolder Folder;
    std::unique_ptr<ide::Host> Host;
};

}  // namespace

TEST_F(StoredColors, StoredValuesAreTakenUpToTheFirstThatIsNoInteger) {
    // Colours are stored as signed decimal text: -16777216 is the 32-bit value 0xFF000000.
    Put("VelterEditorDefaultCaptionColor", "-16777216");                // [0][0]
    Put("VelterEditorDefaultBodyColor", "x12");                         // [0][2]: ends the reading
    // This text is a valid number, 0x12345678, so the default found in [3][6] below shows that
    // reading had already stopped.
    Put("VelterEditorSelectedMouseOverrNestedFontColor", "305419896");  // [3][6]: not reached
    // Reading happens in the constructor, so the stored values must be in place before this line.
    TVLEditorStoredOptions Options;
    EXPECT_EQ(GVLEDrawColors[0][0], 0xFF000000u);
    EXPECT_EQ(GVLEDrawColors[0][1], VLEDefaultDrawColors[0][1]);
    EXPECT_EQ(GVLEDrawColors[0][2], VLEDefaultDrawColors[0][2]);
    EXPECT_EQ(GVLEDrawColors[3][6], VLEDefaultDrawColors[3][6]);
    EXPECT_FALSE(Options.GetChanged());
}

TEST_F(StoredColors, OnlyAChangedTableIsWrittenAndThenAllOfIt) {
    {
        TVLEditorStoredOptions Options;
        // Nothing has been marked as changed yet, so this save must leave the registry without
        // values.
        Options.Save();
        EXPECT_FALSE(Has("VelterEditorDefaultCaptionColor"));
        GVLEDrawColors[3][6] = 0x12345678;
        Options.Change();
        Options.Save();
    }
    int Count = 0;
    for (int S = 0; S < 4; ++S)
        for (int E = 0; E < 7; ++E)
            Count += Has(VLEColorValueName(S, E));
    // 4 states of 7 colours each: a single changed colour causes the whole table to be written.
    EXPECT_EQ(Count, 28);
    // Back to the defaults, so that the value checked below can only have come from the registry.
    GVLEDrawColors = VLEDefaultDrawColors;
    TVLEditorStoredOptions Reread;
    EXPECT_EQ(GVLEDrawColors[3][6], 0x12345678u);
}

TEST_F(StoredColors, AFailingRegistryRaisesFromSaveAndKeepsTheTableChanged) {
    TVLEditorStoredOptions Options;
    Options.Change();
    Host->GetRegistry().FailWrites = true;
    EXPECT_THROW(Options.Save(), EInOutError);
    // The mark stays after the failure, so a later save still has something to write.
    EXPECT_TRUE(Options.GetChanged());
}

TEST_F(StoredColors, WithoutTheIDEServicesSaveFailsTheUnitAssertion) {
    Host->RemoveService<IOTAServices>();
    TVLEditorStoredOptions Options;
    // Caught by hand rather than with EXPECT_THROW, because the unit name and line inside the
    // exception are checked as well.
    try {
        Options.Save();
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& E) {
        EXPECT_EQ(E.GetUnitName(), "VLEditorExpertUnit");
        EXPECT_EQ(E.GetLine(), 639);
    }
}

TEST_F(StoredColors, OptionValuesByExactName) {
    IPtr<IOTACustomOptions> Options(TVLEditorAddinOptions::Create(nullptr, {}).get());
    const auto Names = Options->GetOptionNames();
    ASSERT_EQ(Names.size(), 28u);
    EXPECT_EQ(Names.front().Name, "VelterEditorDefaultCaptionColor");
    EXPECT_EQ(Names.back().Name, "VelterEditorSelectedMouseOverrNestedFontColor");
    EXPECT_EQ(Names.back().Kind, tkInteger);

    // Set as an unsigned value but read back as a signed one with the same bits, hence the cast in
    // the check.
    Options->SetOptionValue("VelterEditorSelectedBorderColor", Variant(uint32_t{0xFF102030}));
    EXPECT_EQ(GVLEDrawColors[1][4], 0xFF102030u);
    EXPECT_EQ(Options->GetOptionValue("VelterEditorSelectedBorderColor").ToInt32(),
              static_cast<int32_t>(0xFF102030));
    // Differs from the real name only in the case of its first letter. It is not found, and the
    // answer is the unsigned value 16777215 instead of a colour.
    const Variant Other = Options->GetOptionValue("velterEditorSelectedBorderColor");
    EXPECT_TRUE(Other.IsUnsigned());
    EXPECT_EQ(Other.ToInt64(), 16777215);
    // An unknown name must be passed over without an exception.
    Options->SetOptionValue("NoSuchColor", Variant(int32_t{1}));
}

TEST_F(StoredColors, AnAcceptedOptionsPageSetsTheColoursOnceAndMarksThemForWriting) {
    TVLEditorStoredOptions Stored;
    int ColorsChanged = 0;
    auto Page = TVLEditorAddinOptions::Create(&Stored, [&] { ++ColorsChanged; });
    // Made without an owner, so the test has to free it, and can do so early further down.
    std::unique_ptr<TComponent, TFreeDeleter> Frame(Page->GetFrameClass()(nullptr));
    auto* Options = dynamic_cast<TVLOptionsFrame*>(Frame.get());
    ASSERT_NE(Options, nullptr);

    // Changed after the frame was made, so the frame can show this value only if FrameCreated
    // copies the table into it.
    GVLEDrawColors[1][2] = 0xFF010203;
    Page->FrameCreated(Options);
    EXPECT_EQ(Options->DrawColors[1][2], 0xFF010203u);
    Options->DrawColors[1][2] = 0xFF0A0B0C;
    // A cancelled dialog leaves the table alone and does not call the callback, which is why the
    // count is still 1 after the accepted one.
    Page->DialogClosed(false);
    EXPECT_EQ(GVLEDrawColors[1][2], 0xFF010203u);

    Page->FrameCreated(Options);
    Options->DrawColors[1][2] = 0xFF0A0B0C;
    Page->DialogClosed(true);
    EXPECT_EQ(GVLEDrawColors[1][2], 0xFF0A0B0Cu);
    EXPECT_EQ(ColorsChanged, 1);
    EXPECT_TRUE(Stored.GetChanged());
    // A close without a frame made since does not read the old one.
    Frame.reset();
    Page->DialogClosed(true);
    EXPECT_EQ(ColorsChanged, 1);

    // Through the IDE's dialog: the page makes its frame, and an OK copies the unchanged colours.
    Host->RegisterAddInOptions(IPtr<INTAAddInOptions>(Page.get()));
    EXPECT_TRUE(Host->RunOptionsDialog(true, {"Velter Editor"}));
    EXPECT_EQ(ColorsChanged, 2);
    EXPECT_EQ(GVLEDrawColors[1][2], 0xFF0A0B0Cu);
}
