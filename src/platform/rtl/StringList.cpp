/*
 * Keeps texts paired with object pointers, either in insertion order or sorted by CompareText.
 * While FSorted is set, adding and text lookup both go through the binary search in LowerBound, so
 * the items must stay in that order. SetSorted establishes it and AddObject preserves it.
 */
#include "platform/rtl/StringList.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

const std::string& TStringList::GetString(int AIndex) const {
    CheckIndex(AIndex);
    return FItems[static_cast<size_t>(AIndex)].first;
}

TObject* TStringList::GetObject(int AIndex) const {
    CheckIndex(AIndex);
    return FItems[static_cast<size_t>(AIndex)].second;
}

int TStringList::AddObject(const std::string& S, TObject* AObject) {
    if (!FSorted) {
        FItems.emplace_back(S, AObject);
        return GetCount() - 1;
    }
    const size_t At = LowerBound(S);
    // The existing entry wins: its index is returned and AObject is not stored.
    if (FDuplicates == dupIgnore && At < FItems.size() && SameText(FItems[At].first, S))
        return static_cast<int>(At);
    // After equal texts, so that accepted duplicates keep their insertion order.
    size_t Insert = At;
    while (Insert < FItems.size() && SameText(FItems[Insert].first, S))
        ++Insert;
    FItems.emplace(FItems.begin() + static_cast<std::ptrdiff_t>(Insert), S, AObject);
    return static_cast<int>(Insert);
}

void TStringList::Delete(int AIndex) {
    CheckIndex(AIndex);
    FItems.erase(FItems.begin() + AIndex);
}

int TStringList::IndexOf(std::string_view S) const {
    if (FSorted) {
        const size_t At = LowerBound(S);
        // LowerBound gives only the insertion point, so a match must still be confirmed.
        return At < FItems.size() && SameText(FItems[At].first, S) ? static_cast<int>(At) : -1;
    }
    for (size_t I = 0; I < FItems.size(); ++I)
        if (SameText(FItems[I].first, S)) return static_cast<int>(I);
    return -1;
}

// Scans linearly even when sorted, since the order follows texts; nullptr finds the first entry
// without an object.
int TStringList::IndexOfObject(const TObject* AObject) const {
    for (size_t I = 0; I < FItems.size(); ++I)
        if (FItems[I].second == AObject) return static_cast<int>(I);
    return -1;
}

void TStringList::SetSorted(bool AValue) {
    // Stable, so equal texts keep their relative order; clearing the flag reorders nothing.
    if (AValue && !FSorted)
        std::stable_sort(FItems.begin(), FItems.end(),
                         [](const auto& A, const auto& B) { return CompareText(A.first, B.first) < 0; });
    FSorted = AValue;
}

void TStringList::CheckIndex(int AIndex) const {
    if (AIndex < 0 || AIndex >= GetCount()) throw EListError(AIndex);
}

// First position whose text is not below S, or the count if none: with "a" and "c", "b" gives 1
// and "d" gives 2.
size_t TStringList::LowerBound(std::string_view S) const {
    auto It = std::lower_bound(FItems.begin(), FItems.end(), S, [](const auto& Item, std::string_view Key) {
        return CompareText(Item.first, Key) < 0;
    });
    return static_cast<size_t>(It - FItems.begin());
}
