#pragma once
#include "app/api/Models/WineText.h"
#include "app/api/Models/WineTextList.h"

#include <cstddef>
#include <memory>

namespace API::Models {

// What a wine record reads from its resource, in declaration order. Texts and lists are views of one block
// of the record's (pictogram keys are constant texts); records of the same wine may share that block, as
// nothing here changes after construction.
struct WineFields {
    int id = 0;
    bool zev21 = false;
    WineText ean;
    WineText year;
    WineText designation;
    WineText volume;
    WineText color;
    int garde = 0;
    WineText gardeText;
    WineText region;
    WineText country;
    WineText appellation;
    WineText domain;
    WineText domainHistory;
    WineText variety;
    float alcoholLevel = 0;
    int structureMark = 0;
    int aromeMark = 0;
    float rvfMark = 0;
    WineText rvfComment;
    float price = 0;
    WineText promo;
    WineText dress;
    WineText nose;
    WineText mouth;
    WineText temperature;
    WineText pairing;
    WineText structure;
    WineText expression;
    WineTextList pictosFoodList;
    WineTextList pictosCategoryList;
    WineTextList pictosThumbnailsList;
    bool pictoFoodAperitif = false;
    bool pictoFoodBarbecue = false;
    bool pictoFoodRedMeat = false;
    bool pictoFoodCheese = false;
    bool pictoFoodWhiteMeat = false;
    bool pictoFoodFish = false;
    bool pictoFoodCrustacean = false;
    bool pictoFoodDessert = false;
    bool pictoFoodDeliMeat = false;
    bool pictoFoodWildMeat = false;
    bool pictoFoodVegetable = false;
    bool pictoNuvel = false;
    bool sellBy6 = false;
    bool isHve3 = false;
    bool isVigneronInde = false;
    bool pictoPepite = false;
    bool pictoHachette = false;
    bool pictoCoupDeCoeur = false;
    bool pictoValcresse = false;
    bool pictoMedaille = false;
    WineText pictoMedailleText;
    bool isBio = false;
    WineText coverImagePath;
    WineText smallCoverPath;
    WineTextList videosPath;
    WineTextList mediaImagesPath;

protected:
    // The record's lists and texts, end to end, laid out by WineTextBlock; the fields point into it.
    std::shared_ptr<const std::byte[]> _block;
};

} // namespace API::Models
