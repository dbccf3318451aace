#include "RoutingScene.h"

#include <algorithm>
#include <cmath>

namespace {

// SplitMix64: portable, unlike the standard distributions.
class TSceneRandom {
public:
    explicit TSceneRandom(uint64_t ASeed) : FState(ASeed) {}
    uint64_t Next() {
        uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
        Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
        Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
        return Z ^ (Z >> 31);
    }
    // Uniform in [ALow, AHigh].
    int32_t Between(int32_t ALow, int32_t AHigh) {
        return AHigh <= ALow ? ALow : ALow + int32_t(Next() % uint64_t(AHigh - ALow + 1));
    }

private:
    uint64_t FState;
};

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
                               int32_t ABoxCount, int32_t ALinkCount, uint64_t ASeed) {
    TRoutingScene S;
    S.Name = std::move(AName);
    S.Width = AWidth;
    S.Height = AHeight;
    S.Zone = AZone;
    TSceneRandom Random(ASeed);

    // Lattice slots of the drawing's aspect, one box per slot, in reading order.
    const int32_t InnerW = AWidth - 2 * AZone;
    const int32_t InnerH = AHeight - 2 * AZone;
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
        B.Height = std::min(SlotH * 3 / 4, 16 * (SidePins + 1) + 16 * Random.Between(0, 3));
        B.X = AZone + Column * SlotW + Random.Between(16, std::max(16, SlotW - B.Width - 16));
        B.Y = AZone + Row * SlotH + Random.Between(16, std::max(16, SlotH - B.Height - 16));
        S.Boxes.push_back(B);
        const int32_t Slots = std::max(1, B.Height / 16 - 1);
        for (bool Left : {true, false}) {
            const int32_t Count = std::min(Slots, Random.Between(1, SidePins));
            for (int32_t P = 0; P < Count; ++P)
                S.Pins.push_back({I, Left, 16 * (1 + P * Slots / Count) + Random.Between(0, 7)});
        }
    }

    // Mostly from a right-side pin to a left-side pin of another box, some the other way round or
    // between equal sides; a pin may carry several links.
    const int32_t PinCount = int32_t(S.Pins.size());
    while (int32_t(S.Links.size()) < ALinkCount) {
        const int32_t A = Random.Between(0, PinCount - 1);
        const int32_t B = Random.Between(0, PinCount - 1);
        if (S.Pins[size_t(A)].Box == S.Pins[size_t(B)].Box) continue;
        const bool Regular = !S.Pins[size_t(A)].IsLeftSide && S.Pins[size_t(B)].IsLeftSide;
        if (!Regular && Random.Between(0, 3) != 0) continue;
        S.Links.push_back({A, B});
    }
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
