/*
 * Keeps positions in a list valid while the list changes. Iterators register with the list on
 * construction and leave on destruction; insertions, removals and clearing are passed to the
 * registered iterators, which shift their own index. A position is two flags and an index, and the
 * index counts only while both flags are false. A list that dies first nulls the iterators' back
 * pointer, which CheckList then turns into an exception.
 */
#include "containers/VLEditorObjectLinkedList.h"

#include <algorithm>

TVLEList::~TVLEList() {
    // Detach does not touch the register, so the loop runs over an unchanged vector; a detached
    // iterator later skips its deregistration.
    for (TVLEListIterator* Iterator : FIterators)
        Iterator->Detach();
}

TObject* TVLEList::GetItem(int32_t Index) const {
    if (Index < 0 || Index >= GetCount()) throw EListError(Index);
    return FItems[Index];
}

void TVLEList::SetItem(int32_t Index, TObject* Item) {
    if (Index < 0 || Index >= GetCount()) throw EListError(Index);
    FItems[Index] = Item;
}

void TVLEList::Add(TObject* AItem) {
    // Appending shifts no existing index, so no iterator is told. One that stands after the last
    // item stays there, and NextItem still returns null.
    FItems.push_back(AItem);
}

void TVLEList::Insert(TObject* BeforeItem, TObject* AItem) {
    const int32_t Index = IndexOfItem(BeforeItem);
    if (Index < 0) return;
    FItems.insert(FItems.begin() + Index, AItem);
    NotifyInsertingOfIndex(Index);
}

void TVLEList::Remove(TObject* AItem) {
    const int32_t Index = IndexOfItem(AItem);
    if (Index < 0) return;
    NotifyRemovalOfIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

void TVLEList::Clear() {
    FItems.clear();
    // An iterator left on an index past the end would meet an index error on its next read.
    for (TVLEListIterator* Iterator : FIterators)
        Iterator->NotifyCleared();
}

void TVLEList::NotifyInsertingOfIndex(int32_t AIndex) {
    for (TVLEListIterator* Iterator : FIterators)
        Iterator->NotifyInsertingOfIndex(AIndex);
}

void TVLEList::NotifyRemovalOfIndex(int32_t AIndex) {
    for (TVLEListIterator* Iterator : FIterators)
        Iterator->NotifyRemovalOfIndex(AIndex);
}

int32_t TVLEList::IndexOfItem(TObject* AItem) const {
    const auto Found = std::find(FItems.begin(), FItems.end(), AItem);
    return Found == FItems.end() ? -1 : static_cast<int32_t>(Found - FItems.begin());
}

IPtr<IVLEListIterator> TVLEListIterator::Create(TVLEList* AList) {
    return IPtr<IVLEListIterator>(new TVLEListIterator(AList));
}

TVLEListIterator::TVLEListIterator(TVLEList* AList) : FList(AList) {
    // Without a list there is nothing to register with; ListBegin then raises as for a destroyed one.
    if (FList) FList->FIterators.push_back(this);
    // With a null list this raises; the destructor does not run then, and nothing has been
    // registered.
    ListBegin();
}

TVLEListIterator::~TVLEListIterator() {
    if (FList) std::erase(FList->FIterators, this);
}

void TVLEListIterator::CheckList() const {
    if (FList == nullptr) throw TVELListException("List has been destroyed");
}

void TVLEListIterator::ListBegin() {
    CheckList();
    FIAtBegin = true;
    FIAtEnd = false;
    FCurrentIndex = 0;
}

void TVLEListIterator::ListEnd() {
    CheckList();
    FIAtEnd = true;
    FIAtBegin = false;
    FCurrentIndex = 0;
}

TObject* TVLEListIterator::FirstItem() {
    ListBegin();
    return NextItem();
}

TObject* TVLEListIterator::LastItem() {
    ListEnd();
    return PrevItem();
}

TObject* TVLEListIterator::NextItem() {
    CheckList();
    // From before the first item the step lands on index 0, or after the end in an empty list. On
    // the last item only the flag changes.
    if (FIAtBegin) {
        FIAtBegin = false;
        FCurrentIndex = 0;
        FIAtEnd = FList->GetCount() == 0;
    } else if (OnItem()) {
        if (FCurrentIndex == FList->GetCount() - 1)
            FIAtEnd = true;
        else
            ++FCurrentIndex;
    }
    return CurrentItem();
}

TObject* TVLEListIterator::PrevItem() {
    CheckList();
    if (FIAtEnd) {
        FIAtEnd = false;
        // Taken from the present count: three items give 2, an empty list gives -1, which becomes
        // the position before the first item with index 0.
        FCurrentIndex = FList->GetCount() - 1;
        FIAtBegin = FCurrentIndex < 0;
        if (FIAtBegin) FCurrentIndex = 0;
    } else if (OnItem()) {
        if (FCurrentIndex == 0)
            FIAtBegin = true;
        else
            --FCurrentIndex;
    }
    return CurrentItem();
}

TObject* TVLEListIterator::CurrentItem() {
    CheckList();
    return OnItem() ? FList->GetItem(FCurrentIndex) : nullptr;
}

TObject* TVLEListIterator::PeekNextItem() {
    CheckList();
    const int32_t Next = FIAtBegin ? 0 : FCurrentIndex + 1;
    if (FIAtEnd || Next >= FList->GetCount()) return nullptr;
    return FList->GetItem(Next);
}

TObject* TVLEListIterator::PeekPrevItem() {
    CheckList();
    const int32_t Prev = FIAtEnd ? FList->GetCount() - 1 : FCurrentIndex - 1;
    if (FIAtBegin || Prev < 0) return nullptr;
    return FList->GetItem(Prev);
}

bool TVLEListIterator::IsListBegin() {
    CheckList();
    return FIAtBegin;
}

bool TVLEListIterator::IsListEnd() {
    CheckList();
    return FIAtEnd;
}

bool TVLEListIterator::IsFirst() {
    CheckList();
    return OnItem() && FCurrentIndex == 0;
}

bool TVLEListIterator::IsLast() {
    CheckList();
    return OnItem() && FCurrentIndex == FList->GetCount() - 1;
}

void TVLEListIterator::SetCurrentItem(TObject* AItem) {
    CheckList();
    if (OnItem()) FList->SetItem(FCurrentIndex, AItem);
}

void TVLEListIterator::NotifyInsertingOfIndex(int32_t AIndex) noexcept {
    // With A, B, C and the iterator on C (2), an insertion before B at 1 makes the index 3, which
    // is C again.
    if (OnItem() && FCurrentIndex >= AIndex) ++FCurrentIndex;
}

void TVLEListIterator::NotifyRemovalOfIndex(int32_t AIndex) noexcept {
    // Removing the current item steps back, so that NextItem returns the item that followed it: on
    // B of A, B, C the index goes from 1 to 0, and the next step gives C. At index 0 there is no
    // predecessor, so the iterator goes before the first item.
    if (!OnItem() || FCurrentIndex < AIndex) return;
    if (FCurrentIndex == 0)
        FIAtBegin = true;
    else
        --FCurrentIndex;
}

void TVLEListIterator::NotifyCleared() noexcept {
    if (OnItem()) {
        FIAtBegin = true;
        FCurrentIndex = 0;
    }
}

void TVLEListIterator::Detach() noexcept {
    FList = nullptr;
    FCurrentIndex = 0;
}
