/*
 * Passes the object's enabling and disabling on as cloud selection, doing nothing without a
 * CloudRecoManager.
 */
#include "app/ar/Managers/CloudRecoActivator.h"

#include "app/ar/Managers/CloudRecoManager.h"

void CloudRecoActivator::OnEnable() {
    if (auto* cloud = CloudRecoManager::Instance()) cloud->SelectCloudReco(true);
}

void CloudRecoActivator::OnDisable() {
    if (auto* cloud = CloudRecoManager::Instance()) cloud->SelectCloudReco(false);
}
