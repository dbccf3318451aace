#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

class TComponent;

// Generator of unique object names: base name plus the first free number. Names compare
// without regard to ASCII case; each name is held once. Lookups are hashed and each base name
// remembers where its free numbers start, so that a diagram of thousands of objects names a new
// one at once. Main thread only.
class TVLENameList {
public:
    // The first of NameBase+"1", NameBase+"2", ... that the list does not hold; it is added.
    std::string GenerateName(const std::string& NameBase);
    // Adds AName unless the list holds it; answers whether it was added.
    bool AddName(const std::string& AName);
    // Deletes AName, when the list holds it.
    void DeleteName(const std::string& AName);

    bool Contains(const std::string& AName) const;
    int GetCount() const { return static_cast<int>(FNames.size()); }

private:
    // Upper-case names.
    std::unordered_set<std::string> FNames;
    // Per upper-case base name: every number below it is taken.
    std::unordered_map<std::string, int> FFirstFree;
};

// The one name list that serves all graphs while the package is loaded.
TVLENameList& GVLENameList();

// The first of ABaseName+"1", ABaseName+"2", ... that names none of the components owned by
// AOwner (exact, case-sensitive comparison).
std::string GVLEGetUniqueName(TComponent* AOwner, const std::string& ABaseName);
