#pragma once

#include <memory>
#include <string>

#include "graph/VLEditorGraphLists.h"
#include "graph/VLEditorGraphObjects.h"
#include "platform/framework/VLPinsSync.h"
#include "platform/pictal/PictalPath.h"
#include "routing/VLEPathFinderTypes.h"

// The drawn connection between two pin points; a source end is always the begin point. Made by
// the graph when the framework reports a connection; listed in the graph's FLinksList and held
// by both ends for its whole life. It frees itself when either end lets it go.
//
// Its path is provisional (drawn faint) until the routing thread delivers a routed one. The path,
// its bounds and the routed flag are the only diagram data the routing thread writes; they are
// guarded by the link's own path lock. Everything else is main thread only.
class TVLELink : public TVLEObject {
public:
    TVLELink(TVLEPinProxyPoint* ABeginPin, TVLEPinProxyPoint* AEndPin);
    // Cancels a routing pass in progress first, so that no pass delivers to a freed link.
    ~TVLELink() override;

    // The stream's colour and width, outlined black, or blue or red where the user points.
    void Draw(WPXGraphics& AGraphics, TVLEDrawStarte ADrawState);
    std::string GetPanelText() override;
    std::string GetFromPanelText();
    // The current path, read under the path lock; null before the first routing pass.
    WPXGraphicsPath GetPath();
    // Before a routing pass: a link without path gets the provisional curve; every path is
    // drawn faint until its route arrives.
    void ResetPath();
    // The routing thread's delivery of a found path, its corner points in drawing pixels: the
    // rounded route replaces the path, the link bounds of the graph grow, and a repaint is posted.
    void DoPathFound(const TGPoints& APoints);
    std::string GetDataType();
    TGUID GetBeginConnectionID();
    TGUID GetEndConnectionID();
    bool IsTemporaryRemote();
    // Blue when P is one of the ends (AOwned set), else black.
    TAlphaColor ColorFromPin(TVLEPinProxyPoint* P, bool& AOwned);
    // The user's command: asks the framework to break the connection; the framework's notice
    // then frees the link.
    void Disconnect();
    // An end lets the link go (called by that end, which no longer holds it): the other end is
    // released too and the link frees itself. Nothing when PinPoint is no end (any more).
    void Disconnect(TVLEPinProxyPoint* PinPoint);

    // What the link hit test reads, taken together under the path lock.
    struct TPathState {
        WPXGraphicsPath Path;
        TWPXRect BoundingRect;
        bool PathUpdated = false;
    };
    TPathState GetPathState();

    TVLELinkPointList* GetPoints() const { return FPoints.get(); }
    TVLEPinProxyPoint* GetBeginPoint() const { return FPoints->GetBeginPoint(); }
    TVLEPinProxyPoint* GetEndPoint() const { return FPoints->GetEndPoint(); }
    // The outline width of the last paint.
    float GetWidth() const { return FWidth; }

private:
    // Guarded by FPathCriticalSection.
    WPXGraphicsPath FPath;
    TWPXRect FBoundingRect;
    bool FPathUpdated = false;

    TVLELinkList* FOwnerList = nullptr;
    std::unique_ptr<TVLELinkPointList> FPoints;
    IPtr<IVLCriticalSection> FPathCriticalSection;
    float FWidth = 1.0f;
};
