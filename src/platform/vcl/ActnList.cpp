/*
 * Calls an action's handlers on request: Execute reports true for an enabled action even without
 * OnExecute, while Update reports true only when OnUpdate is set.
 */
#include "platform/vcl/ActnList.h"

bool TCustomAction::Execute() {
    if (!FEnabled) return false;
    if (FAutoCheck) FChecked = !FChecked;
    if (OnExecute) OnExecute(this);
    return true;
}

bool TCustomAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate(this);
    return true;
}
