#pragma once

#include <memory>

#include "graph/VLEditorGraphLists.h"
#include "graph/VLEditorGraphObjects.h"

// A drawn link between two pin points; its two ends are held in FPoints. Freed by a pin point;
// freeing it takes it out of every list that holds it. This is the part of the link that the
// lists rely on; the link's own behaviour completes it.
class TVLELink : public TVLEObject {
public:
    TVLELink(TVLEGraph* AContainer, TVLEPinProxyPoint* ABegin, TVLEPinProxyPoint* AEnd);

    TVLELinkPointList* GetPoints() const { return FPoints.get(); }
    // When APoint is still one of the ends, detaches the other end and frees the link.
    virtual void Disconnect(TVLEPinProxyPoint* APoint) = 0;

protected:
    std::unique_ptr<TVLELinkPointList> FPoints;
};
