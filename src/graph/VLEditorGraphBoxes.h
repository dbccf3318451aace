#pragma once

#include "graph/VLEditorGraphBox.h"

class TComponent;

// The box of one framework component. This is the part of the box that the diagram lists rely
// on (its component); its construction from the framework, layout and drawing complete it.
class TVLEComponent : public TVLEBasicProxi {
public:
    TVLEComponent(TVLEGraph* AContainer, TComponent* AComponent);

    TComponent* GetComponent() const { return FComponent; }
    // The component's name.
    std::string GetName() override;
    // Lays out the box; nothing yet (the size stays empty).
    void CalculateSize() override;

protected:
    TComponent* FComponent = nullptr;
};
