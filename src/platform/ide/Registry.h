#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/rtl/Object.h"

// The IDE's registry: keys ("Software/StandInIDE/1.0/VelterEditor") holding named string values.
// ide::Host keeps one, loaded from and saved to an ini file. Main thread only.

namespace ide {

class Registry {
public:
    // False when the value is missing.
    bool ReadValue(const std::string& AKey, const std::string& AName, std::string& AValue) const;
    void WriteValue(const std::string& AKey, const std::string& AName, const std::string& AValue);
    bool HasKey(const std::string& AKey) const { return FKeys.count(AKey) != 0; }

    // Ini file: one section per key. A missing file is an empty registry; an unreadable one
    // raises EInOutError. Save replaces the file whole through "<file>.tmp"
    // (WriteFileAtomic) or raises EInOutError.
    void LoadFromFile(const std::string& AFileName);
    void SaveToFile(const std::string& AFileName) const;
    // Raises on the next write, for tests of failing stores.
    bool FailWrites = false;

private:
    std::map<std::string, std::map<std::string, std::string>> FKeys;
};

// Where the running host keeps its registry; nullptr while no host runs.
Registry* CurrentRegistry();
void SetCurrentRegistry(Registry* ARegistry);

}  // namespace ide

// The class library's ini-file view of a registry key: sections are subkeys.
class TRegistryIniFile : public TObject {
public:
    // Raises when no registry is there.
    explicit TRegistryIniFile(std::string ABaseKey);
    ~TRegistryIniFile() override = default;

    // ADefault when the value is missing; EConvertError for a value that is no integer.
    int32_t ReadInteger(const std::string& ASection, const std::string& AName, int32_t ADefault);
    void WriteInteger(const std::string& ASection, const std::string& AName, int32_t AValue);
    std::string ReadString(const std::string& ASection, const std::string& AName,
                           const std::string& ADefault);
    void WriteString(const std::string& ASection, const std::string& AName, const std::string& AValue);
    const std::string& GetFileName() const { return FBaseKey; }

private:
    std::string KeyOf(const std::string& ASection) const { return FBaseKey + "/" + ASection; }

    std::string FBaseKey;
    ide::Registry* FRegistry;
};
