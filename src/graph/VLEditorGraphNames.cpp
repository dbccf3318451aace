/*
 * Makes unique names out of a base and a number. GenerateName, AddName and DeleteName share one
 * set of upper-case names, and a hint per base tells GenerateName where to start counting.
 * DeleteName has to lower these hints, or a freed number below one would not be tried again.
 * GVLEGetUniqueName works apart from the list and reserves nothing.
 */
#include "graph/VLEditorGraphNames.h"

#include <cctype>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

bool TVLENameList::Contains(const std::string& AName) const {
    return FNames.count(UpperCase(AName)) != 0;
}

std::string TVLENameList::GenerateName(const std::string& NameBase) {
    int& FirstFree = FFirstFree.try_emplace(UpperCase(NameBase), 1).first->second;
    for (int Number = FirstFree;; ++Number) {
        std::string Candidate = NameBase + std::to_string(Number);
        // The insertion tests and reserves in one step. If AddName entered "Box1" before, the
        // first generated name is "Box2" and the hint becomes 3.
        if (FNames.insert(UpperCase(Candidate)).second) {
            FirstFree = Number + 1;
            return Candidate;
        }
    }
}

bool TVLENameList::AddName(const std::string& AName) {
    return FNames.insert(UpperCase(AName)).second;
}

void TVLENameList::DeleteName(const std::string& AName) {
    const std::string Name = UpperCase(AName);
    if (FNames.erase(Name) == 0) return;
    // The number is free again for every base the name may have been made from ("Box12" from
    // "Box1" or "Box").
    for (size_t Split = Name.size(); Split > 0 && std::isdigit(static_cast<unsigned char>(Name[Split - 1]));
         --Split) {
        // GenerateName makes no number with a leading zero, and at most nine digits keep std::stoi
        // within int. For "BOX10" the suffix "0" is passed over and "10" then lowers the hint of
        // "BOX".
        if (Name[Split - 1] == '0' || Name.size() - (Split - 1) > 9) continue;
        auto Hint = FFirstFree.find(Name.substr(0, Split - 1));
        const int Number = std::stoi(Name.substr(Split - 1));
        if (Hint != FFirstFree.end() && Number < Hint->second) Hint->second = Number;
    }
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
