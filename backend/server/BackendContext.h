#pragma once
#include <string>

#include "backend/recognition/LabelDatabase.h"
#include "backend/server/AnalyticsStore.h"
#include "backend/server/BackendSettings.h"
#include "backend/server/CatalogueStore.h"
#include "backend/server/DocumentStore.h"
#include "backend/server/FavouritesStore.h"
#include "backend/server/FileStorage.h"
#include "backend/server/GzipCache.h"
#include "backend/server/RecoTokens.h"
#include "backend/storage/ConnectionPool.h"

namespace Backend {

// What every route reads: the stores over one data folder, the secrets and the server's own address.
struct BackendContext {
    explicit BackendContext(const std::string& databasePath, BackendSettings backendSettings)
        : pool(databasePath), catalogue(pool), documents(pool), files(pool), favourites(pool),
          analytics(pool), labels(pool, catalogue), settings(std::move(backendSettings)) {}

    ConnectionPool pool;
    CatalogueStore catalogue;
    DocumentStore documents;
    FileStorage files;
    FavouritesStore favourites;
    AnalyticsStore analytics;
    LabelDatabase labels;
    RecoTokens recoTokens;
    BackendSettings settings;
    GzipCache gzipped;   // of the catalogue's kept answers
    std::string baseUrl; // "http://127.0.0.1:port", known once the port is bound
};

} // namespace Backend
