#include <functional>
#include <vector>

#include "graph/VLEditorGraphComponentFixture.h"

// Layout of component boxes. Text is measured with the fixture's fixed numbers: a pin or group
// name 6 pixels a character, the bold caption 7. Below, "w(x)" is a name's width, and each row's
// derivation follows the layout rules: columns start at y 16, each row adds 16; left width L and
// right width R are the widest name + 6; a two-sided group's header claims D = w + 6; the width
// is the multiple of 16 at or above max(48, L + R, D, caption + 16 + 8); the height is
// max(left y, right y) + 8 + 8 rounded down to 16 after adding 1 (32 at least for the caption).
// Source points stand at x = width.

class TComponentLayout : public TVLEComponentFixture {};

namespace {
struct TPinAt {
    const char* Name;
    TPoint At;
};
struct TGroupAt {
    const char* Name;
    TRect Band;
    TPoint Caption;
};
}  // namespace

TEST_F(TComponentLayout, BoxSizesAndPinPositionsFollowTheRows) {
    struct TCase {
        const char* Shape;
        std::function<TComponent*()> Make;
        TSize Size;
        std::vector<TPinAt> Pins;
        std::vector<TGroupAt> Groups;
    };
    const TCase Cases[] = {
        // Caption "C1": 14 + 16 + 8 = 38 -> 48 wide. No rows: 16 + 8 = 24, at least the hosted
        // bottom 23 + 5 = 28, rounded (28 + 1) / 16 * 16 = 16, below 23 so + 16: 32.
        {"empty", [&] { return NewComponent("C1"); }, {48, 32}, {}, {}},
        // w(caption) 18 * 7 = 126: 126 + 24 = 150 -> 160.
        {"long name", [&] { return NewComponent("LongComponentName1"); }, {160, 32}, {}, {}},
        // One left row at 32; 32 + 8 + 8 = 48.
        {"one sink",
         [&] {
             TVLTestComponent* C = NewComponent("S1");
             AddPin(C, "In", ptSink);
             return C;
         },
         {48, 48},
         {{"In", {0, 32}}},
         {}},
        // Two-sided: left rows InA 32, InB 48, Gate 64 (L = w(Gate) + 6 = 30); right row Output 32
        // (R = 36 + 6 = 42). Width: L + R = 72 -> 80 (caption 42 + 24 = 66). Height 64 + 16 = 80.
        {"two-sided",
         [&] {
             TVLTestComponent* C = NewComponent("Mixer1");
             AddPin(C, "InA", ptSink);
             AddPin(C, "InB", ptMultiSink);
             AddPin(C, "Output", ptSource);
             AddPin(C, "Gate", ptState);
             return C;
         },
         {80, 80},
         {{"InA", {0, 32}}, {"InB", {0, 48}}, {"Output", {80, 32}}, {"Gate", {0, 64}}},
         {}},
        // Groups first, own pins last. The input list Pins: caption at 16 + 10 = 26 (x 4), band
        // from 25, rows 48 and 64, band to 64 + 7 = 71. The property group Sub (a state pin, so on
        // the left): caption at 64 + 10 = 74, band from 73, row 96, to 103; L = w(State) + 6 = 36.
        // Own pins: In on the left at 112, Out on the right at 32 (R = 24). Width: caption
        // 49 + 24 = 73 -> 80. Height 112 + 16 = 128.
        {"nested properties and a pin list",
         [&] { return NewFilter("Filter1"); },
         {80, 128},
         {{"Pins.Pin0", {0, 48}},
          {"Pins.Pin1", {0, 64}},
          {"Sub.State", {0, 96}},
          {"In", {0, 112}},
          {"Out", {80, 32}}},
         {{"Pins", {0, 25, 36, 71}, {4, 26}}, {"Sub", {0, 73, 36, 103}, {4, 74}}}},
        // The state list is neither input nor output: two-sided, across the box. Its caption at
        // 26 (centred later: (80 - w(States) 36) / 2 = 22), rows 48 and 64, band to 71; D = 42.
        // Both columns then go on below it, from 64: the output list's caption at 74 (R =
        // w(Outputs) + 6 = 48; placed at 80 - 48 = 32, caption x 33), rows 96 and 112, band to
        // 119. The own sink In at 80. Width: L + R = 30 + 48 = 78 -> 80. Height 112 + 16 = 128.
        {"two-sided pin list",
         [&] { return NewPanel("Panel1"); },
         {80, 128},
         {{"States.Pin0", {0, 48}},
          {"States.Pin1", {0, 64}},
          {"Outputs.Pin0", {80, 96}},
          {"Outputs.Pin1", {80, 112}},
          {"In", {0, 80}}},
         {{"States", {0, 25, 80, 71}, {22, 26}}, {"Outputs", {32, 73, 80, 119}, {33, 74}}}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Shape);
        TVLEComponent* Box = Show(Case.Make());
        Box->TestCalculateSize();
        EXPECT_EQ(Box->GetSize(), Case.Size);
        EXPECT_EQ(Box->GetAllPins()->GetCount(), static_cast<int32_t>(Case.Pins.size()));
        for (const TPinAt& Pin : Case.Pins) {
            TVLEPinProxyPoint* Point = PointOf(Box, Pin.Name);
            ASSERT_NE(Point, nullptr) << Pin.Name;
            EXPECT_EQ(Point->GetRelativePosition(), Pin.At) << Pin.Name;
        }
        std::vector<TVLEVisibleObject*> Groups;
        for (TVLEPinListProxy* Group : Box->FInnerObjects->FPinLists->Items())
            Groups.push_back(Group);
        for (TVLEPropertyProxy* Group : Box->FInnerObjects->FPropertyList->Items())
            Groups.push_back(Group);
        ASSERT_EQ(Groups.size(), Case.Groups.size());
        for (size_t I = 0; I < Groups.size(); ++I) {
            EXPECT_EQ(Groups[I]->GetName(), Case.Groups[I].Name);
            auto* PinList = dynamic_cast<TVLEPinListProxy*>(Groups[I]);
            auto* Property = dynamic_cast<TVLEPropertyProxy*>(Groups[I]);
            EXPECT_EQ(PinList ? PinList->FRectangle : Property->FRectangle, Case.Groups[I].Band)
                << Case.Groups[I].Name;
            EXPECT_EQ(PinList ? PinList->FTextRelativePosition : Property->FTextRelativePosition,
                      Case.Groups[I].Caption)
                << Case.Groups[I].Name;
        }
    }
}

TEST_F(TComponentLayout, OuterSizeAndPanelTextReportTheBox) {
    TVLEComponent* Box = Show(NewPanel("Panel1"));
    Box->SetPosition({64, 80});
    Box->TestCalculateSize();
    // Class name "TVLTestPanel" 72 wide on the measuring canvas; one line of 13 below, plus 3.
    EXPECT_EQ(Box->GetOutsideWidth(), 80);
    EXPECT_EQ(Box->GetOutsideHeight(), 128 + 13 + 3);
    EXPECT_EQ(Box->GetPanelText(), "Panel1:Panel1 64:80 Size 80:128");
    // The hosted editor's place: right of the left column, below the two-sided band.
    EXPECT_EQ(Box->FHostedPosition, (TPoint{35, 72}));
    TVLEComponent* Long = Show(NewComponent("AVeryLongComponentClassName"));
    Long->TestCalculateSize();
    EXPECT_EQ(Long->GetOutsideWidth(), Long->GetSize().cx);
}
