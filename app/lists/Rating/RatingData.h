#pragma once
#include <functional>
#include <map>

namespace Rating {

// The user's ratings by wine id, kept in the preferences store ("RatingData") as {"data": [Rate texts]}.
class RatingData {
public:
    static constexpr float MaxAmount = 10;

    std::function<void(int wineId)> onRatingChanged;

    bool IsItemRated(int wineId) const { return _ratedItemsDictionary.contains(wineId); }
    // Replaces any earlier rating; an amount outside 0–10 is brought inside, one that is not a number is
    // refused (logged).
    void AddRate(int wineId, float ratingAmount);
    void RemoveRate(int wineId);
    // -1 for a wine without a rating.
    float GetRate(int wineId) const;
    void LoadData();
    void SaveData() const;
    const std::map<int, float>& Ratings() const { return _ratedItemsDictionary; }

private:
    std::map<int, float> _ratedItemsDictionary;
};

} // namespace Rating
