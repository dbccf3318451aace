#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graph/VLEditorGraphLists.h"
#include "graph/VLEditorGraphObjects.h"

class TCollection;
class TComponent;
class TPersistent;
class TVLBasicPin;
class TVLBasicPinList;
class TVLPin;

struct TWPXRect;

// Base of every box on a diagram: its pin points (listed, freed by the box kinds), its position
// and whether its size is up to date. After construction a box is in the graph's FProxiesList,
// and unless contained in PositionObjects and FUnarrangedFilters until it is first placed.
// The notification handlers answer whether this box handled a framework notification; here
// none does.
class TVLEBasicProxi : public TVLESelectableObject {
public:
    TVLEBasicProxi(TVLEGraph* AContainer, const std::string& NameBase);
    ~TVLEBasicProxi() override;
    void AfterConstruction() override;

    TPoint GetPosition() override { return FIntPosition; }
    // Counts as placed, also when the position does not change; no snapping.
    void SetCalcPosition(const TPoint& Pos) override;
    void SaveState(TVLEStorageItem* AItem) override;
    // Reads "X" and "Y" (exact names, a later duplicate wins) and moves the box there; a value
    // that is not a decimal integer, or lies outside the drawing's range, raises EConvertError.
    void LoadState(TVLEStorageItem* AItem) override;
    void DrawShadow(WPXGraphics& AGraphics, const TRect& ADrawRect, const TPoint& AOffset) override;

    virtual void CalculateSize() = 0;
    virtual void Resize(const TPoint& Point);
    virtual TWPXRect GetHostedRect();
    virtual void ReleaseHosting();
    virtual bool PinsSwapped(TVLPin* APin1, TVLPin* APin2);
    virtual bool PinChanged(TVLBasicPin* APin);
    virtual bool PinRemoved(TVLBasicPin* APin, bool DesignFormClosing);
    virtual bool PinAdded(TVLBasicPin* APin);
    virtual bool PinListAdded(TVLBasicPinList* APinList);
    virtual bool PinListRemoved(TVLBasicPinList* APinList);
    virtual bool PinListChanged(TVLBasicPinList* APinList);
    virtual bool PinListPinAdded(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t Index);
    virtual bool PinListPinRemoved(TVLBasicPinList* APinList, TVLBasicPin* APin, int32_t Index);
    virtual bool PinListPinsSwapped(TVLBasicPinList* APinList, TVLBasicPin* APin1, int32_t Index1,
                                    TVLBasicPin* APin2, int32_t Index2);
    virtual bool ComponentOwnerChanged(TComponent* AComponent);
    virtual bool ComponentIndexChanged(TComponent* AComponent, int32_t AIndex);
    virtual bool CollectionOrderChanged(TPersistent* ACollection, TPersistent* AItem1, TPersistent* AItem2);
    virtual bool CollectionItemMoved(TPersistent* ACollection, TPersistent* AItem, int32_t AFromIndex,
                                     int32_t AToIndex);
    virtual std::string GetSaveName();
    virtual TVLEPinPointList* GetAllPins();
    virtual void PositionChanged();
    virtual void RemovePin(TVLEPinProxyPoint* APin);
    virtual void AddSinkPin(TVLEPinProxyPoint* APin);
    virtual void AddMultiSinkPin(TVLEPinProxyPoint* APin);
    virtual void AddSourcePin(TVLEPinProxyPoint* APin);
    virtual void AddStatePin(TVLEPinProxyPoint* APin);
    virtual void AddDispatcherPin(TVLEPinProxyPoint* APin);

    bool CollectionItemAdded(TPersistent* ACollection, TPersistent* AItem);
    bool CollectionItemRemoved(TPersistent* ACollection, TPersistent* AItem);

    void InvalidateSize();
    void TestCalculateSize();
    bool GetSizeValid() const { return FSizeValid; }

    // Pin counts for the automatic arrangement: inputs are sink, multi-sink and state points;
    // outputs are source points and points without a framework pin.
    int32_t GetInputCount();
    int32_t GetOutputCount();
    int32_t GetConnectedInputCount();
    int32_t GetConnectedOutputCount();

protected:
    std::unique_ptr<TVLEPinPointList> FAllPins;
    TPoint FIntPosition{64, 64};
    bool FSizeValid = false;
};
