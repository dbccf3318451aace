/*
 * Keeps borrowed pointers in insertion order, duplicates and nullptr included; a bad index answers
 * nullptr.
 */
#include "platform/ide/VLDesignSelectionsList.h"

int32_t TVLDesignerSelectionList::Add(TPersistent* AItem) {
    FItems.push_back(AItem);
    return GetCount() - 1;
}

TPersistent* TVLDesignerSelectionList::Get(int32_t AIndex) {
    return AIndex >= 0 && AIndex < GetCount() ? FItems[static_cast<size_t>(AIndex)] : nullptr;
}
