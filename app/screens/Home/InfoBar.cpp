/*
 * Drives the headband at the top of the home page. It first binds the button to the scan tab, then
 * reads the active headband documents and, for each of them, sets the text, binds the button again
 * and requests the icon. The steps are chained by callbacks, so the authored text and icon and the
 * scanner tap remain until an answer arrives, or for good when the read fails. Several active
 * documents are applied in turn, and the last one decides the text and the link.
 */
#include "app/screens/Home/InfoBar.h"

#include "app/api/Managers/ApiManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/cloud/DocumentStore.h"

namespace Home {

namespace {

bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

} // namespace

void InfoBar::OnStart() {
    // Bound without data first, so that a tap already works while the store is being read.
    SetupButton(std::nullopt);
    SetupHeadband();
}

void InfoBar::SetupButton(const std::optional<InfoBarData>& data) {
    if (!button) return;
    // The data is captured by value, since the converted document ends with its turn of the loop
    // in ReadHeadbands and the tap comes later. A headband with an empty Url makes the tap do
    // nothing; the scanner opens just when there is no data at all.
    button->OnClick().Set(*this, [this, data] {
        if (!data) {
            if (scanTab) scanTab->OnClickItem();
        } else if (IsWebAddress(data->Url)) {
            Engine::Runtime::Current().Service<Engine::Application>().OpenUrl(data->Url);
        } else if (!data->Url.empty()) {
            Engine::Log::Warning("The headband's link is not a web address: it is not opened");
        }
    });
}

void InfoBar::SetupHeadband() {
    GetHeadbandContent([this](const InfoBarData& data) {
        if (label) label->SetText(data.Text);
        SetupButton(data);
        DownloadHeadbandIcon(data);
    });
}

void InfoBar::GetHeadbandContent(std::function<void(const InfoBarData&)> onSuccess) {
    StartRoutine(ReadHeadbands(std::move(onSuccess)));
}

// The callback is taken by value so that it lives in the routine itself: a reference could dangle
// once the routine resumes after the await.
Engine::Routine InfoBar::ReadHeadbands(std::function<void(const InfoBarData&)> onSuccess) {
    const Sdk::Cloud::DocumentStore store(Static::AppData::Settings().DocumentStoreUrl);
    const auto reply = co_await store.Collection("headband").WhereEqualTo("IsActive", true).Get();
    if (!reply.IsCompletedSuccessfully()) {
        Engine::Log::Warning("The headband cannot be read: " + reply.Error());
        co_return;
    }
    for (const auto& document : reply.Result()) onSuccess(document.ConvertTo<InfoBarData>());
}

void InfoBar::DownloadHeadbandIcon(const InfoBarData& data, std::function<void()> onSuccess,
                                   std::function<void()> onError) {
    auto* api = Managers::ApiManager::Instance();
    // Without a manager or an image address neither callback runs, so a caller must not wait for
    // one.
    if (!api || data.ImageUrl.empty()) return;
    api->GetTexture(
        data.ImageUrl,
        Engine::Guarded(*this,
                        [this, onSuccess, onError](Engine::Net::WebRequest& request) {
                            // Network and HTTP errors take the same path: onError runs first, then
                            // the connection manager is told. The icon is left as it was.
                            if (request.IsNetworkError() || request.IsHttpError()) {
                                Engine::Log::Error(request.GetError());
                                if (onError) onError();
                                if (auto* connection = Managers::InternetConnectionManager::Instance())
                                    connection->OnConnectionLost();
                                return;
                            }
                            // An answer that cannot be made into a sprite calls neither onSuccess
                            // nor onError. With a sprite, onSuccess runs even if there is no icon
                            // to put it on.
                            auto sprite = Engine::Sprite::FromTexture(request.GetDecoded<Engine::Texture>());
                            // Not a picture: the authored icon stays.
                            if (!sprite) {
                                Engine::Log::Warning("The headband's icon is not a picture");
                                return;
                            }
                            if (icon) icon->SetSprite(std::move(sprite));
                            if (onSuccess) onSuccess();
                        }),
        false);
}

} // namespace Home
