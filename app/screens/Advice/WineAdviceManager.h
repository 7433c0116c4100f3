#pragma once
#include "app/core/Vantor/Core/Singleton.h"
#include "app/screens/Advice/WineAdvice.h"
#include "engine/core/Event.h"
#include "engine/strings/DateTime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Advice {

// Picks the advice of the day: the next one of the list on each day the app is started (not each
// calendar day), the same one all day long. The rotation is kept in the preferences store.
class WineAdviceManager : public Vantor::Core::Singleton<WineAdviceManager> {
public:
    static constexpr const char* ADVICE_KEY = "wine_advice";

    // The rotation state, stored as {"index": n, "lastDay": "dd/MM/yyyy HH:mm:ss"}.
    struct AdviceData {
        int index = 0;
        std::string lastDay;
        std::string ToJson() const;
        // Nothing when the text is not such a record.
        static std::optional<AdviceData> FromJson(std::string_view json);
    };

    // In rotation order.
    std::vector<WineAdvice> advices;
    // Today's date; the local clock unless a test sets it.
    std::function<Engine::Strings::DateTime()> today;

    std::vector<WineAdvice> Advices() const { return advices; }
    std::optional<WineAdvice> DailyAdvice;

    static inline Engine::Event<const WineAdvice&> OnDailyWineAdviceLoaded;

    void GetDailyAdvice();
    static void Save(const AdviceData& adv);

protected:
    void OnStart() override { GetDailyAdvice(); }

private:
    Engine::Strings::DateTime Today() const;
};

} // namespace Advice
