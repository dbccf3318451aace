/*
 * Keeps the diagram colour table in step with the IDE's registry and offers it to the options
 * dialog. The stored options read the table when constructed; the options page gives its frame a
 * copy and, on acceptance, copies it back and marks the stored options as changed. Only a later
 * Save writes to the registry. Reading, writing and lookup by name share one walk over the table,
 * so they agree on names and order.
 */
#include "editor/VLEditorExpertUnitColors.h"

#include "editor/VLOptionsFrameUnit.h"
#include "graph/VLEditorGraphDrawing.h"
#include "platform/ide/IdeHost.h"
#include "platform/rtl/Exceptions.h"

namespace {
const char* const Prefixes[4] = {"VelterEditorDefault", "VelterEditorSelected", "VelterEditorMouseOver",
                                 "VelterEditorSelectedMouseOverr"};
const char* const Elements[7] = {"CaptionColor", "CaptionFontColor", "BodyColor",      "BodyFontColor",
                                 "BorderColor",  "NestedColor",      "NestedFontColor"};
const char* const Section = "VelterEditor";

// Walks the table in stored order; stops when AProc answers False.
template <class F>
void ForEachColor(F AProc) {
    // State and element index both the name arrays and GVLEDrawColors, so their orders must match.
    for (int State = 0; State < 4; ++State)
        for (int Element = 0; Element < 7; ++Element)
            if (!AProc(State, Element)) return;
}
}  // namespace

// Indexes are not checked: AState must be 0 to 3 and AElement 0 to 6. [1][2] gives
// "VelterEditorSelectedBodyColor".
std::string VLEColorValueName(int AState, int AElement) {
    return std::string(Prefixes[AState]) + Elements[AElement];
}

TVLEditorStoredOptions::TVLEditorStoredOptions() {
    if (auto Services = BorlandIDEServices<IOTAServices>())
        FRegIniFile = std::make_unique<TRegistryIniFile>(Services->GetBaseRegistryKey());
    if (!FRegIniFile) return;
    try {
        ForEachColor([&](int S, int E) {
            auto& Entry = GVLEDrawColors[S][E];
            // The current colour is the default, so a missing value changes nothing. Opaque white,
            // 0xFFFFFFFF, is stored as -1.
            Entry = static_cast<TAlphaColor>(
                FRegIniFile->ReadInteger(Section, VLEColorValueName(S, E), static_cast<int32_t>(Entry)));
            return true;
        });
    } catch (...) {
    }
    FChanged = false;
}

void TVLEditorStoredOptions::Save() {
    Assert(FRegIniFile != nullptr, "VLEditorExpertUnit", 639);
    if (!FChanged) return;
    ForEachColor([&](int S, int E) {
        FRegIniFile->WriteInteger(Section, VLEColorValueName(S, E),
                                  static_cast<int32_t>(GVLEDrawColors[S][E]));
        return true;
    });
    // Reached only after every write succeeded; an exception leaves the flag set for another Save.
    FChanged = false;
}

Variant TVLEditorAddinOptions::GetOptionValue(const std::string& AValueName) {
    Variant Result(uint32_t{16777215});
    ForEachColor([&](int S, int E) {
        if (VLEColorValueName(S, E) != AValueName) return true;
        Result = Variant(static_cast<int32_t>(GVLEDrawColors[S][E]));
        return false;
    });
    return Result;
}

void TVLEditorAddinOptions::SetOptionValue(const std::string& AValueName, const Variant& AValue) {
    ForEachColor([&](int S, int E) {
        if (VLEColorValueName(S, E) != AValueName) return true;
        GVLEDrawColors[S][E] = static_cast<TAlphaColor>(AValue.ToInt32());
        return false;
    });
}

std::vector<TOTAOptionName> TVLEditorAddinOptions::GetOptionNames() {
    std::vector<TOTAOptionName> Names;
    ForEachColor([&](int S, int E) {
        Names.push_back({VLEColorValueName(S, E), tkInteger});
        return true;
    });
    return Names;
}

TCustomFrameClass TVLEditorAddinOptions::GetFrameClass() {
    return [](TComponent* AOwner) -> TComponent* { return New<TVLOptionsFrame>(AOwner); };
}

void TVLEditorAddinOptions::FrameCreated(TObject* AFrame) {
    FFrame = dynamic_cast<TVLOptionsFrame*>(AFrame);
    if (FFrame == nullptr) return;
    // The frame edits its own copy, so a cancelled dialog leaves the table untouched.
    FFrame->DrawColors = GVLEDrawColors;
    FFrame->TabControlChange(FFrame);
}

void TVLEditorAddinOptions::DialogClosed(bool AAccepted) {
    // Forgets the frame whether or not the dialog was accepted.
    TVLOptionsFrame* Frame = std::exchange(FFrame, nullptr);
    if (!AAccepted || Frame == nullptr) return;
    // The table must be replaced before the callback, which has the diagrams rebuild their
    // colours.
    GVLEDrawColors = Frame->DrawColors;
    if (FColorsChanged) FColorsChanged();
    if (FStoredOptions) FStoredOptions->Change();
}
