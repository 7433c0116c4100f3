/*
 * Writes the page number to scan into the panel's two texts. UpdatePageToScan skips a text that is
 * not set, and the two static builders depend on nothing but the number.
 */
#include "app/ar/Catalogue/Panels/ScanCatalogueIdentificationController.h"

#include "engine/ui/Text.h"

void ScanCatalogueIdentificationController::UpdatePageToScan(int page) {
    if (pageToScanTitle) pageToScanTitle->SetText(GetTitle(page));
    if (pageToScanParagraph) pageToScanParagraph->SetText(GetParagraph(page));
}

std::string ScanCatalogueIdentificationController::GetTitle(int page) {
    return "Scannez la page " + std::to_string(page) + " pour commencer";
}

std::string ScanCatalogueIdentificationController::GetParagraph(int page) {
    return "Pour finaliser l’identification de votre catalogue, rendez-vous à la page " +
           std::to_string(page) + " et scannez celle-ci en la plaçant dans le viseur.";
}
