#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/Classes.h"

TVLEPinListProxy::TVLEPinListProxy(TVLEGraph* AContainer, const std::string& NameBase)
    : TVLEVisibleObject(AContainer, NameBase, false),
      FLeftSide(std::make_unique<TVLEPinListProxySide>(this)),
      FRightSide(std::make_unique<TVLEPinListProxySide>(this)) {}

TVLEPinListProxy::~TVLEPinListProxy() = default;

TVLEPinListProxySide::TVLEPinListProxySide(TVLEPinListProxy* APinList)
    : TVLEHitTestObject(APinList->GetGraph(), "", false), FPinList(APinList) {}

TVLEComponent::TVLEComponent(TVLEGraph* AContainer, TComponent* AComponent)
    : TVLEBasicProxi(AContainer, ""), FComponent(AComponent) {}

std::string TVLEComponent::GetName() {
    return FComponent != nullptr ? FComponent->GetName() : std::string();
}

void TVLEComponent::CalculateSize() {}

void TVLEBasicProxi::DrawShadow(WPXGraphics& AGraphics, const TRect& ADrawRect, const TPoint& AOffset) {
    const TSize Size = GetSize();
    const TPoint Position = GetPosition();
    WPXBitmap Shadow(Size.cx + 40, Size.cy + 40);
    {
        std::unique_ptr<WPXGraphics> Graphics = WPXGraphics::FromImage(Shadow);
        Graphics->TranslateTransform(static_cast<float>(20 - Position.X),
                                     static_cast<float>(20 - Position.Y));
        Draw(*Graphics, true, ADrawRect, vledsSelected, false);
    }
    AGraphics.DrawImage(Shadow, static_cast<float>(Position.X + AOffset.X - 20),
                        static_cast<float>(Position.Y + AOffset.Y - 20), 0.3f);
}
