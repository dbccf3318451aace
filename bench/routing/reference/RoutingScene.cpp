/*
 * Generates box-and-link diagrams from a seed, so that a routing pass can be repeated on identical
 * input. A scene maker first places the boxes and appends their pins, then hands the scene and its
 * random generator to AddRandomLinks, which joins pins by index. One generator runs through the
 * whole scene, so adding, dropping or reordering a draw shifts the later ones and yields a
 * different diagram for the same seed. The named scenes at the end are fixed argument sets for
 * these makers.
 */
#include "RoutingScene.h"

#include <algorithm>
#include <cmath>

namespace {

// SplitMix64: portable, unlike the standard distributions.
class TSceneRandom {
public:
    explicit TSceneRandom(uint64_t ASeed) : FState(ASeed) {}
    // Unsigned arithmetic wraps modulo 2^64 by definition, so the sequence depends on the seed
    // alone.
    uint64_t Next() {
        uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }
    // Uniform in [ALow, AHigh].
    int32_t Between(int32_t ALow, int32_t AHigh) {
        // An empty or one-value range returns ALow without drawing, so the generator does not
        // advance. AHigh - ALow + 1 must fit in 32 bits.
        return AHigh <= ALow ? ALow : ALow + int32_t(Next() % uint64_t(AHigh - ALow + 1));
    }

private:
    uint64_t FState;
};

// Mostly from a right-side pin to a left-side pin of another box, some the other way round or
// between equal sides; a pin may carry several links. With a tangled mix, AMix.BackwardShare percent
// of the links run backwards (from a left side, or into a right side, or to a box further left) and
// AMix.SharedShare percent start at a pin an earlier link already uses. Pinless ends are drawn after
// all links, so that shares of 0 leave the scene as it was.
void AddRandomLinks(TRoutingScene& AScene, TSceneRandom& ARandom, int32_t ALinkCount,
                    int32_t ADispatcherShare, const TRoutingLinkMix& AMix) {
    const int32_t PinCount = int32_t(AScene.Pins.size());
    const bool Mixed = AMix.BackwardShare > 0 || AMix.SharedShare > 0;
    while (int32_t(AScene.Links.size()) < ALinkCount) {
        // Decided once per link, outside the retry loop, so that rejected pairs do not shift the
        // share. Without a mix the short circuit makes no draw.
        const bool Backward = Mixed && ARandom.Between(0, 99) < AMix.BackwardShare;
        // The first link has no earlier one to share with; the test also keeps the index draw
        // below off an empty list.
        const bool Shared = Mixed && !AScene.Links.empty() && ARandom.Between(0, 99) < AMix.SharedShare;
        for (;;) {
            int32_t A;
            if (Shared) {
                const int32_t Earlier = ARandom.Between(0, int32_t(AScene.Links.size()) - 1);
                const TRoutingLink& L = AScene.Links[size_t(Earlier)];
                // Either end of the earlier link may become the start of the new one. A retry
                // picks an earlier link afresh.
                A = ARandom.Between(0, 1) == 0 ? L.BeginPin : L.EndPin;
            } else {
                A = ARandom.Between(0, PinCount - 1);
            }
            const int32_t B = ARandom.Between(0, PinCount - 1);
            const TRoutingPin& PA = AScene.Pins[size_t(A)];
            const TRoutingPin& PB = AScene.Pins[size_t(B)];
            if (PA.Box == PB.Box) continue;
            const bool Regular = !PA.IsLeftSide && PB.IsLeftSide;
            if (Mixed) {
                // Boxes with equal X count as forward.
                const bool Back = !Regular || AScene.Boxes[size_t(PB.Box)].X < AScene.Boxes[size_t(PA.Box)].X;
                // Draws again until the pair runs the way chosen for this link.
                if (Back != Backward) continue;
            } else if (!Regular && ARandom.Between(0, 3) != 0) {
                // One irregular pair in four is kept. With as many left pins as right ones, about
                // 1/4 of the draws are regular and 3/4 x 1/4 = 3/16 are kept irregular ones, so
                // roughly four links in seven are regular.
                continue;
            }
            AScene.Links.push_back({A, B});
            break;
        }
    }
    if (ADispatcherShare > 0)
        for (TRoutingLink& L : AScene.Links)
            L.EndWithoutPin = ARandom.Between(0, 99) < ADispatcherShare;
}

}  // namespace

int32_t TRoutingScene::PinX(int32_t APin) const {
    const TRoutingPin& P = Pins[size_t(APin)];
    const TRoutingBox& B = Boxes[size_t(P.Box)];
    return P.IsLeftSide ? B.X : B.X + B.Width;
}

int32_t TRoutingScene::PinY(int32_t APin) const {
    const TRoutingPin& P = Pins[size_t(APin)];
    return Boxes[size_t(P.Box)].Y + P.Offset;
}

TRoutingScene MakeRoutingScene(std::string AName, int32_t AWidth, int32_t AHeight, int32_t AZone,
                               int32_t ABoxCount, int32_t ALinkCount, uint64_t ASeed,
                               int32_t ADispatcherShare, const TRoutingLinkMix& AMix) {
    TRoutingScene S;
    S.Name = std::move(AName);
    S.Width = AWidth;
    S.Height = AHeight;
    S.Zone = AZone;
    TSceneRandom Random(ASeed);

    // Lattice slots of the drawing's aspect, one box per slot, in reading order.
    const int32_t InnerW = AWidth - 2 * AZone;
    const int32_t InnerH = AHeight - 2 * AZone;
    // For 300 boxes on 6400 x 4800: sqrt(300 x 6400 / 4800) = 20 columns, hence 15 rows and slots
    // of 320 x 320.
    int32_t Columns = std::max(1, int32_t(std::ceil(std::sqrt(double(ABoxCount) * InnerW / InnerH))));
    const int32_t Rows = (ABoxCount + Columns - 1) / Columns;
    const int32_t SlotW = InnerW / Columns;
    const int32_t SlotH = InnerH / Rows;
    for (int32_t I = 0; I < ABoxCount; ++I) {
        const int32_t Column = I % Columns;
        const int32_t Row = I / Columns;
        TRoutingBox B;
        B.Width = Random.Between(std::min(64, SlotW / 2), std::max(64, SlotW * 3 / 5));
        const int32_t SidePins = Random.Between(1, 4);
        // Leaves a 16 pixel step for each of SidePins plus one, and up to 48 more, capped at three
        // quarters of the slot.
        B.Height = std::min(SlotH * 3 / 4, 16 * (SidePins + 1) + 16 * Random.Between(0, 3));
        // In a 320 wide slot a box of 192 starts 16 to 112 in, which leaves at least 16 free on
        // its right.
        B.X = AZone + Column * SlotW + Random.Between(16, std::max(16, SlotW - B.Width - 16));
        B.Y = AZone + Row * SlotH + Random.Between(16, std::max(16, SlotH - B.Height - 16));
        S.Boxes.push_back(B);
        // Pin positions 16 pixels apart that fit the height: a box 96 high has 5, and two pins
        // take steps 0 and 2, offsets 16 and 48 before the jitter. Count never exceeds Slots, so
        // the steps differ, and a jitter of at most 7 keeps the pins in order.
        const int32_t Slots = std::max(1, B.Height / 16 - 1);
        for (bool Left : {true, false}) {
            const int32_t Count = std::min(Slots, Random.Between(1, SidePins));
            for (int32_t P = 0; P < Count; ++P)
                S.Pins.push_back({I, Left, 16 * (1 + P * Slots / Count) + Random.Between(0, 7)});
        }
    }

    AddRandomLinks(S, Random, ALinkCount, ADispatcherShare, AMix);
    return S;
}

TRoutingScene MakeCrowdedRoutingScene(std::string AName, int32_t AColumns, int32_t ARows, int32_t ALinkCount,
                                      uint64_t ASeed, int32_t ADispatcherShare) {
    constexpr int32_t Size = 96;
    constexpr int32_t Gap = 32;
    TRoutingScene S;
    S.Name = std::move(AName);
    S.Width = 2 * 64 + AColumns * (Size + Gap) - Gap;
    // Rows are 48 apart, and the gap after the last one is taken off: 2 rows give 128 + 2 x 144 -
    // 48 = 368.
    S.Height = 2 * 64 + ARows * (Size + 3 * Gap / 2) - 3 * Gap / 2;
    // Boxes and pins are fixed here; the seed affects only the links.
    TSceneRandom Random(ASeed);
    for (int32_t Row = 0; Row < ARows; ++Row) {
        for (int32_t Column = 0; Column < AColumns; ++Column) {
            const int32_t Box = int32_t(S.Boxes.size());
            S.Boxes.push_back({64 + Column * (Size + Gap), 64 + Row * (Size + 3 * Gap / 2), Size, Size});
            for (bool Left : {true, false})
                for (int32_t P = 1; P <= 5; ++P)
                    S.Pins.push_back({Box, Left, 16 * P});
        }
    }
    AddRandomLinks(S, Random, ALinkCount, ADispatcherShare, {});
    return S;
}

TRoutingScene MakeSmallRoutingScene() {
    return MakeRoutingScene("small", 960, 720, 0, 6, 8, 1);
}

TRoutingScene MakeMediumRoutingScene() {
    return MakeRoutingScene("medium", 3200, 2400, 48, 60, 100, 2);
}

TRoutingScene MakeLargeRoutingScene() {
    return MakeRoutingScene("large", 6400, 4800, 0, 300, 500, 3);
}

// Names must stay unique, since the recorded reference is keyed by them. Changing a scene's
// arguments makes its existing record stale.
std::vector<TRoutingScene> MakeCheckedRoutingScenes() {
    std::vector<TRoutingScene> Result{MakeSmallRoutingScene(), MakeMediumRoutingScene(),
                                      MakeLargeRoutingScene()};
    Result.push_back(MakeRoutingScene("sparse", 4800, 3600, 0, 40, 60, 21));
    Result.push_back(MakeRoutingScene("dense", 1600, 1200, 0, 48, 120, 22));
    Result.push_back(MakeRoutingScene("pinless", 2400, 1800, 32, 40, 80, 23, 30));
    Result.push_back(MakeRoutingScene("pinless2", 1280, 960, 0, 16, 40, 24, 50));
    Result.push_back(MakeRoutingScene("wide", 4000, 1200, 16, 50, 70, 25));
    Result.push_back(MakeRoutingScene("tall", 1200, 3600, 0, 40, 60, 26));
    Result.push_back(MakeRoutingScene("shared", 2000, 1500, 0, 20, 150, 29));
    Result.push_back(MakeCrowdedRoutingScene("crowded", 6, 2, 70, 27));
    Result.push_back(MakeCrowdedRoutingScene("crowded2", 3, 3, 40, 28, 25));
    // 60 percent backward links, 50 percent starting at a used pin.
    const TRoutingLinkMix Tangled{60, 50};
    Result.push_back(MakeRoutingScene("tangled", 3200, 2400, 48, 60, 100, 41, 0, Tangled));
    Result.push_back(MakeRoutingScene("tangled2", 3200, 2400, 48, 60, 100, 42, 0, Tangled));
    Result.push_back(MakeRoutingScene("tangleds", 960, 720, 0, 6, 8, 43, 0, Tangled));
    Result.push_back(MakeRoutingScene("tangleds2", 960, 720, 0, 6, 8, 44, 0, Tangled));
    return Result;
}
