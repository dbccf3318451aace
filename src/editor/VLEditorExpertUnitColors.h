#pragma once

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

// The colour values by name, as the options page offers them to the IDE.
class TVLEditorColorOptions : public TInterfacedObject, public IOTACustomOptions {
public:
    // The colour named exactly AValueName as a signed integer; 16777215 (unsigned) for other
    // names.
    Variant GetOptionValue(const std::string& AValueName) override;
    // Sets a known colour only; nothing else happens.
    void SetOptionValue(const std::string& AValueName, const Variant& AValue) override;
    std::vector<TOTAOptionName> GetOptionNames() override;

protected:
    TVLEditorColorOptions() = default;
};
