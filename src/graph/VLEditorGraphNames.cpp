#include "graph/VLEditorGraphNames.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

int TVLENameList::IndexOf(const std::string& AName) const {
    for (size_t I = 0; I < FStrings.size(); ++I)
        if (SameText(FStrings[I], AName)) return static_cast<int>(I);
    return -1;
}

bool TVLENameList::Contains(const std::string& AName) const {
    return IndexOf(AName) >= 0;
}

std::string TVLENameList::GenerateName(const std::string& NameBase) {
    for (int Number = 1;; ++Number) {
        std::string Candidate = NameBase + std::to_string(Number);
        if (!Contains(Candidate)) {
            FStrings.push_back(Candidate);
            return Candidate;
        }
    }
}

bool TVLENameList::AddName(const std::string& AName) {
    if (Contains(AName)) return false;
    FStrings.push_back(AName);
    return true;
}

void TVLENameList::DeleteName(const std::string& AName) {
    const int Index = IndexOf(AName);
    if (Index >= 0) FStrings.erase(FStrings.begin() + Index);
}

TVLENameList& GVLENameList() {
    static TVLENameList Instance;
    return Instance;
}

std::string GVLEGetUniqueName(TComponent* AOwner, const std::string& ABaseName) {
    for (int Number = 1;; ++Number) {
        std::string Candidate = ABaseName + std::to_string(Number);
        bool Taken = false;
        if (AOwner != nullptr)
            for (int I = 0; I < AOwner->GetComponentCount() && !Taken; ++I)
                Taken = AOwner->GetComponent(I)->GetName() == Candidate;
        if (!Taken) return Candidate;
    }
}
