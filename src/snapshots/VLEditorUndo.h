#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pictal/PictalBitmap.h"
#include "platform/rtl/Interface.h"
#include "platform/rtl/Object.h"
#include "snapshots/VLEditorStorage.h"

// What a change was; carried by its entry between the stacks and read by nothing else.
enum class TVLEUndoKind : uint8_t {
    Create,
    Move,
    Resize,
    Delete,
    Cut,
    Arrange,
    Connect,
    Disconnect,
    Modified,
    BindingAdded,
    BindingRemoved
};

class TVLEUndoStorageItem;

// One undo or redo entry: the placement tree on the far side of a change, with how the IDE
// shows it. Immutable; lives while referenced.
class IVLEUndoStorageItem : public virtual IInterface {
public:
    virtual TVLEUndoStorageItem* GetInstance() = 0;
    virtual std::string GetCaption() = 0;
    virtual IPtr<IVLEStorageItem> GetRoot() = 0;
    virtual WPXBitmap GetIconBitmap() = 0;
    virtual WPXBitmap GetSnapshotBitmap() = 0;
    virtual TVLEUndoKind GetKind() = 0;
};

class TVLEUndoStorageItem : public TInterfacedObject, public IVLEUndoStorageItem {
public:
    static IPtr<IVLEUndoStorageItem> Create(TVLEUndoKind AKind, WPXBitmap AIconBitmap, std::string ACaption,
                                            IPtr<IVLEStorageItem> ARoot, WPXBitmap ASnapshotBitmap);

    TVLEUndoStorageItem* GetInstance() override { return this; }
    std::string GetCaption() override { return FCaption; }
    IPtr<IVLEStorageItem> GetRoot() override { return FRoot; }
    WPXBitmap GetIconBitmap() override { return FIconBitmap; }
    WPXBitmap GetSnapshotBitmap() override { return FSnapshotBitmap; }
    TVLEUndoKind GetKind() override { return FKind; }

private:
    TVLEUndoStorageItem(TVLEUndoKind AKind, WPXBitmap AIconBitmap, std::string ACaption,
                        IPtr<IVLEStorageItem> ARoot, WPXBitmap ASnapshotBitmap);

    std::string FCaption;
    WPXBitmap FIconBitmap;
    WPXBitmap FSnapshotBitmap;
    IPtr<IVLEStorageItem> FRoot;
    TVLEUndoKind FKind;
};

// An undo or redo stack, last entry on top, without a depth limit. Holds its entries by
// reference. Main thread only.
class TVLEUndoItemsList : public TObject {
public:
    // Appends AValue unless the top entry's tree IsEqual AValue's; True when appended.
    bool Add(const IPtr<IVLEUndoStorageItem>& AValue);
    // Removes and returns the top entry; the list must not be empty.
    IPtr<IVLEUndoStorageItem> PopLast();
    int32_t GetCount() const { return static_cast<int32_t>(FItems.size()); }
    IPtr<IVLEUndoStorageItem> GetItem(int32_t Index) const { return FItems.at(Index); }
    void Clear() { FItems.clear(); }

private:
    std::vector<IPtr<IVLEUndoStorageItem>> FItems;
};
