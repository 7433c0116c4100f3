#include "app/arcontent/Panels/WineClickHandler.h"

void WineClickHandler::OnColliderPress() {
    if (IsActiveAndEnabled()) _isOn = true;
}

void WineClickHandler::OnColliderRelease(bool overSameObject) {
    // Armed by its first valid press, it stays armed, as a tap detector that never resets.
    if (!overSameObject || !_isOn || !IsActiveAndEnabled()) return;
    if (OnClickWine) OnClickWine(GetSceneObject());
    if (OnClickWineEan) OnClickWineEan();
}
