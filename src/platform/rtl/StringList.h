#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Object.h"

enum TDuplicates { dupIgnore, dupAccept };

// A list of strings, each with an optional object (not owned). Comparison ignores ASCII case.
// Unsorted lists keep insertion order and accept duplicates; a sorted list keeps order by
// CompareText and, with dupIgnore, keeps one entry per text. IndexOf is linear unsorted and
// a binary search when sorted.
class TStringList : public TObject {
public:
    int GetCount() const noexcept { return static_cast<int>(FItems.size()); }
    const std::string& GetString(int AIndex) const;  // EListError for a bad index
    TObject* GetObject(int AIndex) const;            // EListError for a bad index
    // The index of the new (or, when ignored as duplicate, the existing) entry.
    int Add(const std::string& S) { return AddObject(S, nullptr); }
    int AddObject(const std::string& S, TObject* AObject);
    void Delete(int AIndex);
    void Clear() noexcept { FItems.clear(); }
    int IndexOf(std::string_view S) const;
    int IndexOfObject(const TObject* AObject) const;

    bool GetSorted() const noexcept { return FSorted; }
    void SetSorted(bool AValue);
    TDuplicates GetDuplicates() const noexcept { return FDuplicates; }
    void SetDuplicates(TDuplicates AValue) noexcept { FDuplicates = AValue; }

private:
    void CheckIndex(int AIndex) const;
    // First index whose text is not below S.
    size_t LowerBound(std::string_view S) const;

    std::vector<std::pair<std::string, TObject*>> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = dupAccept;
};
