#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ide/Registry.h"
#include "platform/ide/ToolsAPI.h"

// The box colours of every diagram (GVLEDrawColors) kept in the IDE's registry key: section
// "VelterEditor", one signed 32-bit integer per draw state and element.

// "VelterEditorDefault" + "CaptionColor" names [0][0]; the fourth prefix is spelled as stored.
std::string VLEColorValueName(int AState, int AElement);

// Reads the table when made. The write-back is the explicit Save, so that a failing registry
// cannot end the IDE from a destructor. One instance, made at package load.
class TVLEditorStoredOptions : public TObject {
public:
    // Reads all 28 values over the built-in colours; the first value that cannot be read ends
    // the reading, and the rest keep what they have.
    TVLEditorStoredOptions();
    ~TVLEditorStoredOptions() noexcept override = default;

    void Change() { FChanged = true; }
    bool GetChanged() const { return FChanged; }
    // Writes all 28 values when changed. Raises the unit's assertion failure without a
    // registry accessor, and passes on what the registry raises (the table stays changed).
    void Save();

private:
    std::unique_ptr<TRegistryIniFile> FRegIniFile;
    bool FChanged = false;
};

class TVLOptionsFrame;

// The editor's page of the IDE's options dialog ("Velter Editor"): its frame shows a copy of the
// colours; an accepted dialog copies them back, has every diagram rebuild its colours
// (AColorsChanged) and marks the stored colours for writing. The frame is the IDE's; the page
// forgets it when the dialog closes. Also offers the colours to the IDE by value name.
class TVLEditorAddinOptions : public TInterfacedObject, public INTAAddInOptions, public IOTACustomOptions {
public:
    static IPtr<TVLEditorAddinOptions> Create(TVLEditorStoredOptions* AStoredOptions,
                                              std::function<void()> AColorsChanged) {
        return IPtr<TVLEditorAddinOptions>(
            new TVLEditorAddinOptions(AStoredOptions, std::move(AColorsChanged)));
    }

    std::string GetArea() override { return ""; }
    std::string GetCaption() override { return "Velter Editor"; }
    TCustomFrameClass GetFrameClass() override;
    void FrameCreated(TObject* AFrame) override;
    bool ValidateContents() override { return true; }
    // Without a frame shown since the last close, nothing happens.
    void DialogClosed(bool AAccepted) override;
    int32_t GetHelpContext() override { return 0; }
    bool IncludeInIDEInsight() override { return true; }

    // The colour named exactly AValueName as a signed integer; 16777215 (unsigned) for other
    // names.
    Variant GetOptionValue(const std::string& AValueName) override;
    // Sets a known colour only; nothing else happens.
    void SetOptionValue(const std::string& AValueName, const Variant& AValue) override;
    std::vector<TOTAOptionName> GetOptionNames() override;

protected:
    TVLEditorAddinOptions(TVLEditorStoredOptions* AStoredOptions, std::function<void()> AColorsChanged)
        : FStoredOptions(AStoredOptions), FColorsChanged(std::move(AColorsChanged)) {}

private:
    TVLOptionsFrame* FFrame = nullptr;
    TVLEditorStoredOptions* FStoredOptions;
    std::function<void()> FColorsChanged;
};
