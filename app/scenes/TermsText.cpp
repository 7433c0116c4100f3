/*
 * Holds the terms of use as one constant string with light markup: each numbered heading is in
 * bold tags on a line of its own, and a blank line parts the sections. The text has to be shown by
 * something that reads those tags.
 */
#include "app/scenes/TermsText.h"

namespace AppScenes {

// The result points to a string literal, so it stays valid for the whole run and must not be freed
// or changed.
const char* TermsText() {
    // The compiler joins these pieces with nothing between them, so a piece that ends in
    // mid-sentence needs its own trailing space, as in "permet de " before "scanner". Sections 2
    // to 4 make statements about the birth date, stored data and camera images; a change in how
    // the app treats these calls for a change of wording here.
    return "<b>1. Objet</b>\n"
           "ZEV21 est l’application compagnon du catalogue imprimé de la foire aux vins. Elle permet de "
           "scanner les pages du catalogue et les bouteilles, de lire la fiche de chaque vin, de garder vos "
           "coups de cœur en favoris et de préparer un panier à réserver chez le caviste.\n\n"
           "<b>2. Accès</b>\n"
           "L’application est réservée aux personnes majeures. Sa date de naissance est demandée à "
           "l’ouverture et n’est ni conservée ni envoyée. L’application est gratuite ; seule la connexion "
           "à Internet reste à votre charge.\n\n"
           "<b>3. Vos données</b>\n"
           "L’application ne demande ni compte ni adresse électronique. Vos favoris, votre panier, votre "
           "historique et vos notes restent sur votre téléphone. Seuls les favoris que vous choisissez de "
           "sauvegarder sont envoyés au serveur, sous un code que vous seul connaissez. Des statistiques "
           "d’usage anonymes aident à améliorer l’application. Vous pouvez effacer toutes vos données en "
           "désinstallant l’application.\n\n"
           "<b>4. Caméra</b>\n"
           "La caméra sert uniquement à reconnaître les pages du catalogue et les codes-barres des "
           "bouteilles. Les images restent sur votre téléphone ; aucune photo n’est enregistrée.\n\n"
           "<b>5. Prix et réservations</b>\n"
           "Les prix et les offres affichés sont ceux de la foire aux vins, dans la limite des stocks "
           "disponibles. La réservation se fait sur le site du caviste, selon ses propres conditions de "
           "vente ; l’application ne prend aucun paiement.\n\n"
           "<b>6. Modération</b>\n"
           "L’abus d’alcool est dangereux pour la santé, à consommer avec modération. La vente d’alcool aux "
           "mineurs est interdite.\n\n"
           "<b>7. Contenus</b>\n"
           "Les textes, photos et vidéos de l’application appartiennent à leurs auteurs. Les notes et "
           "commentaires de dégustation sont donnés à titre indicatif.\n\n"
           "<b>8. Évolutions</b>\n"
           "Ces conditions peuvent évoluer avec l’application ; la nouvelle version vous est alors "
           "présentée à l’ouverture. Elles sont régies par le droit français.";
}

} // namespace AppScenes
