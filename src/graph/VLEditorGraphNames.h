#pragma once

#include <string>
#include <vector>

class TComponent;

// Generator of unique object names: base name plus the first free number. Names compare
// without regard to ASCII case; the list is unsorted and allows duplicates (AddName refuses
// them, Add of the base list does not). Main thread only.
class TVLENameList {
public:
    // The first of NameBase+"1", NameBase+"2", ... that the list does not hold; it is added.
    std::string GenerateName(const std::string& NameBase);
    // Adds AName unless the list holds it; answers whether it was added.
    bool AddName(const std::string& AName);
    // Deletes the first entry equal to AName, when there is one.
    void DeleteName(const std::string& AName);

    bool Contains(const std::string& AName) const;
    int IndexOf(const std::string& AName) const;
    int GetCount() const { return static_cast<int>(FStrings.size()); }

private:
    std::vector<std::string> FStrings;
};

// The one name list that serves all graphs while the package is loaded.
TVLENameList& GVLENameList();

// The first of ABaseName+"1", ABaseName+"2", ... that names none of the components owned by
// AOwner (exact, case-sensitive comparison).
std::string GVLEGetUniqueName(TComponent* AOwner, const std::string& ABaseName);
