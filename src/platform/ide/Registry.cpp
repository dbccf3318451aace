#include "platform/ide/Registry.h"

#include <QFile>
#include <QTextStream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace ide {

namespace {
// Not owned here; whoever sets it has to clear it before destroying the registry.
Registry* GRegistry = nullptr;

// Values are kept on one line: backslash, CR and LF are escaped.
std::string Escape(const std::string& S) {
    std::string R;
    for (char C : S) {
        if (C == '\\')
            R += "\\\\";
        else if (C == '\n')
            R += "\\n";
        else if (C == '\r')
            R += "\\r";
        else
            R += C;
    }
    return R;
}

std::string Unescape(const std::string& S) {
    std::string R;
    for (size_t I = 0; I < S.size(); ++I) {
        // A backslash takes the next character with it, so an escaped backslash followed by "n"
        // comes back as backslash and "n", not as a line feed. A lone backslash at the end is
        // kept.
        if (S[I] == '\\' && I + 1 < S.size()) {
            const char N = S[++I];
            R += N == 'n' ? '\n' : N == 'r' ? '\r' : N;
        } else {
            R += S[I];
        }
    }
    return R;
}
}  // namespace

Registry* CurrentRegistry() {
    return GRegistry;
}
void SetCurrentRegistry(Registry* ARegistry) {
    GRegistry = ARegistry;
}

// AValue is left untouched when the result is false.
bool Registry::ReadValue(const std::string& AKey, const std::string& AName, std::string& AValue) const {
    auto Key = FKeys.find(AKey);
    if (Key == FKeys.end()) return false;
    auto Value = Key->second.find(AName);
    if (Value == Key->second.end()) return false;
    AValue = Value->second;
    return true;
}

void Registry::WriteValue(const std::string& AKey, const std::string& AName, const std::string& AValue) {
    // Raised before the map is changed, so a failed write leaves the old value. Otherwise the key
    // is created on demand.
    if (FailWrites) throw EInOutError("Registry write failed: " + AKey + "/" + AName);
    FKeys[AKey][AName] = AValue;
}

void Registry::LoadFromFile(const std::string& AFileName) {
    QFile File(QString::fromStdString(AFileName));
    // A missing file is no error and leaves the current keys as they are.
    if (!File.exists()) return;
    if (!File.open(QIODevice::ReadOnly))
        throw EInOutError(AFileName + ": " + File.errorString().toStdString());
    std::map<std::string, std::map<std::string, std::string>> Keys;
    std::string Section;
    QTextStream In(&File);
    while (!In.atEnd()) {
        const std::string Line = Trim(In.readLine().toStdString());
        if (Line.empty() || Line[0] == ';') continue;
        if (Line.front() == '[' && Line.back() == ']') {
            Section = Line.substr(1, Line.size() - 2);
            // Creates the key even when no values follow, so that HasKey finds it.
            Keys[Section];
            continue;
        }
        // Splits at the first '=', so "A=b=c" gives "A" the value "b=c". Lines without one, or
        // ahead of the first section, are skipped.
        const size_t Eq = Line.find('=');
        if (Eq == std::string::npos || Section.empty()) continue;
        Keys[Section][Trim(Line.substr(0, Eq))] = Unescape(Trim(Line.substr(Eq + 1)));
    }
    FKeys = std::move(Keys);
}

void Registry::SaveToFile(const std::string& AFileName) const {
    std::string Text;
    for (const auto& [Key, Values] : FKeys) {
        Text += "[" + Key + "]\n";
        for (const auto& [Name, Value] : Values)
            Text += Name + "=" + Escape(Value) + "\n";
        Text += "\n";
    }
    WriteFileAtomic(AFileName, Text, AFileName + ".tmp");
}

}  // namespace ide

TRegistryIniFile::TRegistryIniFile(std::string ABaseKey)
    : FBaseKey(std::move(ABaseKey)), FRegistry(ide::CurrentRegistry()) {
    // The other methods use FRegistry unchecked and rely on this. The registry must outlive the
    // object.
    if (FRegistry == nullptr) throw Exception("No registry is open");
}

int32_t TRegistryIniFile::ReadInteger(const std::string& ASection, const std::string& AName,
                                      int32_t ADefault) {
    std::string Value;
    if (!FRegistry->ReadValue(KeyOf(ASection), AName, Value)) return ADefault;
    // The default covers only a missing value; text that is no integer raises.
    return StrToInt(Value);
}

void TRegistryIniFile::WriteInteger(const std::string& ASection, const std::string& AName, int32_t AValue) {
    FRegistry->WriteValue(KeyOf(ASection), AName, IntToStr(AValue));
}

std::string TRegistryIniFile::ReadString(const std::string& ASection, const std::string& AName,
                                         const std::string& ADefault) {
    std::string Value;
    return FRegistry->ReadValue(KeyOf(ASection), AName, Value) ? Value : ADefault;
}

void TRegistryIniFile::WriteString(const std::string& ASection, const std::string& AName,
                                   const std::string& AValue) {
    FRegistry->WriteValue(KeyOf(ASection), AName, AValue);
}
