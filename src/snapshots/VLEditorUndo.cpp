/*
 * Builds undo entries and stacks them in a vector whose back is the top, refusing an entry whose
 * tree equals the one already there.
 */
#include "snapshots/VLEditorUndo.h"

#include "platform/rtl/Exceptions.h"

TVLEUndoStorageItem::TVLEUndoStorageItem(TVLEUndoKind AKind, WPXBitmap AIconBitmap, std::string ACaption,
                                         IPtr<IVLEStorageItem> ARoot, WPXBitmap ASnapshotBitmap)
    : FCaption(std::move(ACaption)),
      FIconBitmap(std::move(AIconBitmap)),
      FSnapshotBitmap(std::move(ASnapshotBitmap)),
      FRoot(std::move(ARoot)),
      FKind(AKind) {}

IPtr<IVLEUndoStorageItem> TVLEUndoStorageItem::Create(TVLEUndoKind AKind, WPXBitmap AIconBitmap,
                                                      std::string ACaption, IPtr<IVLEStorageItem> ARoot,
                                                      WPXBitmap ASnapshotBitmap) {
    return IPtr<IVLEUndoStorageItem>(new TVLEUndoStorageItem(
        AKind, std::move(AIconBitmap), std::move(ACaption), std::move(ARoot), std::move(ASnapshotBitmap)));
}

bool TVLEUndoItemsList::Add(const IPtr<IVLEUndoStorageItem>& AValue) {
    // Only the top is compared, so trees A, B, A all stay. The top's root is dereferenced here, so
    // an entry with a null root must not be stacked.
    if (!FItems.empty() && FItems.back()->GetRoot()->IsEqual(AValue->GetRoot())) return false;
    FItems.push_back(AValue);
    return true;
}

IPtr<IVLEUndoStorageItem> TVLEUndoItemsList::PopLast() {
    if (FItems.empty()) throw EListError(-1);
    // Takes its own reference before pop_back drops the list's, so the entry outlives its removal.
    IPtr<IVLEUndoStorageItem> Last = FItems.back();
    FItems.pop_back();
    return Last;
}
