#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/Interface.h"

class TVLObject;
class TVLBasicPin;
class TVLBasicPinList;
class TVLBasicStateDispatcher;

// The framework's pin notifications, in slot order. Every registered notifier receives every
// notice of every module, synchronously on the thread that made the change (the main thread)
// and before the changing call returns; the model is consistent at each notice, so handlers
// may query back. Which notices each operation sends, and in what order, is listed in VLPins.h.
// IID {EEFCD8A1-9AD8-4326-97BF-F537E5EAF366}.
class IVLPinNotifier : public virtual IInterface {
public:
    // 1. After registration: owner, list, names and root are readable; a list pin's before its #10.
    virtual void AddPin(TVLBasicPin* APin) = 0;
    // 2. After its connections are broken, before it is freed; it still answers queries and its
    //    list is still valid. DesignFormClosing is True when its module closes.
    virtual void RemovePin(TVLBasicPin* APin, bool DesignFormClosing) = 0;
    // 3. Its full or short name, or its root's or owner's name, changed.
    virtual void ChangePin(TVLBasicPin* APin) = 0;
    // 4. Once per connection, complete both ways: (source side, sink side) or (pin, dispatcher);
    //    a connection through a converter once, as (source pin, sink pin).
    virtual void Connected(TVLObject* AObject1, TVLObject* AObject2) = 0;
    // 5. Before anything is removed, objects as in #4, converter intact; AFromConnect when a new
    //    connection replaces this one.
    virtual void Disconnecting(TVLObject* AObject1, TVLObject* AObject2, bool AFromConnect) = 0;
    // 6. After the removal; AObject1 is the object that was asked to disconnect.
    virtual void Disconnected(TVLObject* AObject1, bool AFromConnect) = 0;
    // 7. After registration with owner and name, announced empty; #1 and #10 follow per pin.
    virtual void AddPinList(TVLBasicPinList* APinList) = 0;
    // 8. After its pins are gone, before it is freed.
    virtual void RemovePinList(TVLBasicPinList* APinList) = 0;
    // 9. Renamed.
    virtual void ChangePinList(TVLBasicPinList* APinList) = 0;
    // 10. After that pin's #1.
    virtual void PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) = 0;
    // 11. After the pin's disconnects and its leaving the list (count already lower), before its #2.
    virtual void PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int Index) = 0;
    // 12. After the exchange, with the new indexes.
    virtual void PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int Index1,
                                    TVLBasicPin* APin2, int Index2) = 0;
    // 13. On creation, with no pins.
    virtual void AddDispatcher(TVLBasicStateDispatcher* ADispatcher) = 0;
    // 14. After its connections are broken, before it is freed.
    virtual void RemoveDispatcher(TVLBasicStateDispatcher* ADispatcher, bool DesignFormClosing) = 0;
    // 15. Renamed or its pin set changed; for a new connection before its #4.
    virtual void ChangeDispatcher(TVLBasicStateDispatcher* ADispatcher) = 0;
    // 16. A class was registered as nested component.
    virtual void NestedComponentRegistered(TClass AClass) = 0;
    // 17. Its IVLOwnedComponent owner property changed.
    virtual void ComponentOwnerChanged(TComponent* AComponent) = 0;
    // 18. Its owned index changed.
    virtual void ComponentIndexChanged(TComponent* AComponent, int AIndex) = 0;
    // 19. After an item joined a watched collection (TVLCollection).
    virtual void CollectionItemAdded(TPersistent* ACollection, TPersistent* AItem) = 0;
    // 20. Before the item is freed.
    virtual void CollectionItemRemoved(TPersistent* ACollection, TPersistent* AItem) = 0;
    // 21. After two items traded places.
    virtual void CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1,
                                        TPersistent* AItem2) = 0;
    // 22. After the move.
    virtual void CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int AFromIndex,
                                     int AToIndex) = 0;
};
