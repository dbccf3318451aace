#include "graph/VLEditorGraph.h"
#include "platform/pictal/PictalGraphics.h"
#include "platform/rtl/Classes.h"

TVLEPinProxyPoint::TVLEPinProxyPoint(TVLEBasicProxi* _Owner, const std::string& _Name)
    : TVLEBasicPoint(_Owner != nullptr ? _Owner->GetGraph() : nullptr, ""), FOwner(_Owner) {
    FName = _Name;
    ReserveName(_Name);
}

void TVLEPinProxyPoint::DisconnectFrom(TVLEPinProxyPoint*) {}

TVLELink::TVLELink(TVLEGraph* AContainer, TVLEPinProxyPoint* ABegin, TVLEPinProxyPoint* AEnd)
    : TVLEObject(AContainer, "TVLELink", true),
      FPoints(std::make_unique<TVLELinkPointList>(this, ABegin, AEnd)) {}

TVLEComponent::TVLEComponent(TVLEGraph* AContainer, TComponent* AComponent)
    : TVLEBasicProxi(AContainer, ""), FComponent(AComponent) {}

std::string TVLEComponent::GetName() {
    return FComponent != nullptr ? FComponent->GetName() : std::string();
}

void TVLEComponent::CalculateSize() {}

TVLEDispatcherProxi::TVLEDispatcherProxi(TVLEGraph* AContainer, TVLBasicStateDispatcher*)
    : TVLEBasicProxi(AContainer, "State") {}

TVLEProxiLabel::TVLEProxiLabel(TVLEGraph* AContainer) : TVLEBasicProxi(AContainer, "Label") {}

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
