/*
 * Runs the HTTP server that ties the stores and routes together. The calls go in order: Open()
 * prepares the database, builds the server and registers the routes, Bind() takes the port and
 * fixes the base address, and Run() serves until Stop(). Each request first passes a pre-routing
 * handler that applies test faults and the API key check, then its route, then a post-routing
 * handler that compresses the answer or cuts it short. The handlers share the context and the
 * fault injector by reference.
 */
#include "backend/server/BackendServer.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "backend/routes/CatalogueRoutes.h"
#include "backend/routes/FileRoutes.h"
#include "backend/routes/HttpReply.h"
#include "backend/routes/PageRoutes.h"
#include "backend/routes/RecoRoutes.h"
#include "backend/routes/RecognitionRoutes.h"
#include "backend/routes/StockRoutes.h"
#include "backend/routes/StoreRoutes.h"
#include "backend/server/BackendContext.h"
#include "backend/server/CatalogueFiles.h"
#include "backend/server/EventServer.h"
#include "backend/server/FaultInjector.h"
#include "backend/server/LogText.h"
#include "backend/server/SampleSeeder.h"
#include "backend/storage/BackendSchema.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/RecordReader.h"

namespace Backend {
namespace {

// Carries the truncate decision from the pre-routing handler to the post-routing one through the
// response, and is removed before the answer is sent.
constexpr const char* truncateMark = "X-Zev21-Truncate";

// Announces the whole body, sends its first `sent` bytes, then drops the connection.
void CutBody(httplib::Response& res, std::string body, std::size_t sent) {
    // Saved first, then erased from the headers, because set_content_provider() adds its own
    // Content-Type and the answer would otherwise carry two.
    auto type = res.get_header_value("Content-Type");
    auto length = body.size();
    res.body.clear();
    res.headers.erase("Content-Type");
    res.set_content_provider(
        length, type.empty() ? "application/octet-stream" : type.c_str(),
        [body = std::move(body), sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // With a 100 byte body and 50 to send, the first call writes 50 bytes and returns
            // true. The next comes at offset 50 and returns false, which makes httplib give up on
            // the transfer while the client still expects the rest.
            if (offset < sent) sink.write(body.data() + offset, sent - offset);
            return offset < sent;
        });
}

} // namespace

BackendServer::BackendServer(Options options) : _options(std::move(options)) {}
// Members are destroyed in reverse order, so the injector and the context go before the server
// whose handlers refer to them; the server is therefore told to stop first.
BackendServer::~BackendServer() { Stop(); }

std::string BackendServer::DatabasePath(const std::string& dataDir) { return dataDir + "/backend.sqlite"; }

std::string BackendServer::BaseUrl() const { return fmt::format("http://127.0.0.1:{}", _port); }

Engine::Result<void> BackendServer::Open() {
    // Checked before anything touches the disk, so a refused start leaves no folder or database
    // behind.
    if (auto missing = _options.settings.MissingSecrets(); !missing.empty())
        return Engine::Fail("refusing to start without {}", missing);
    std::error_code ec;
    std::filesystem::create_directories(_options.dataDir, ec);
    if (ec) return Engine::Fail("cannot create {}: {}", _options.dataDir, ec.message());
    _context = std::make_unique<BackendContext>(DatabasePath(_options.dataDir), _options.settings);
    {
        // The schema must exist before seeding, and both come before the catalogue editions, which
        // are written to the same database.
        auto db = _context->pool.Acquire();
        if (!db->IsOpen() || !BackendSchema::Create(*db) || !SampleSeeder::SeedIfEmpty(*db, _options.seed))
            return Engine::Fail("cannot prepare the database in {}", _options.dataDir);
        // Sync() gives the number of files written, so 0 is a success, also when the folder does
        // not exist; a negative result is the failure.
        if (!_catalogueFolder.empty() && CatalogueFiles::Sync(*db, _catalogueFolder) < 0)
            return Engine::Fail("cannot store the catalogue editions of {}", _catalogueFolder);
    }
    // Created after the database is ready: if a first Open() fails earlier, Bind() gives -1 and
    // Run() gives false.
    _server = std::make_unique<EventServer>(_options.limits);
    // Must come before RegisterRoutes(), which adds the /_faults routes only when the injector
    // exists.
    if (_options.testFaults) _faults = std::make_unique<FaultInjector>();
    RegisterRoutes();
    return {};
}

int BackendServer::Bind(int port) {
    if (!_server) return -1;
    _port = _server->Bind(port);
    // Has to be set before requests are served, since StoreRoutes::Resolve() puts this address
    // into the documents it returns.
    if (_port > 0) _context->baseUrl = BaseUrl();
    return _port;
}

bool BackendServer::Run() { return _server && _port > 0 && _server->Run(); }

void BackendServer::Stop() {
    if (_server) _server->Stop();
}

void BackendServer::RegisterRoutes() {
    auto& server = *_server;
    auto& context = *_context;

    server.set_pre_routing_handler([this, &context](const httplib::Request& req, httplib::Response& res) {
        // The rfind() from position 0 is a prefix test. The control path itself is exempt, so a
        // fault in force cannot block the request that clears it. Faults come before the key check
        // and so also hit requests without a valid key.
        if (_faults && req.path.rfind("/_faults", 0) != 0) {
            if (auto fault = _faults->Take(req.path)) {
                // A delay combines with the other effects, and alone it lets the request go on to
                // its route. Of the rest, a status wins over a reset, and a reset over a
                // truncation.
                if (fault->delayMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
                if (fault->status > 0) {
                    HttpReply::Error(res, fault->status, "injected fault");
                    return httplib::Server::HandlerResponse::Handled;
                }
                if (fault->reset) {
                    // Announces 64 bytes and sends none of them, so the client sees the connection
                    // drop before any body arrives.
                    CutBody(res, std::string(64, ' '), 0);
                    return httplib::Server::HandlerResponse::Handled;
                }
                // The body does not exist yet, so the request goes on and the cut is made once the
                // route has answered.
                if (fault->truncate) res.set_header(truncateMark, "1");
            }
        }
        // Other paths pass without this key; the stock route checks its own token.
        if (req.path.rfind("/api/", 0) == 0 &&
            !BackendSettings::Matches(req.get_header_value("X-API-KEY"), context.settings.apiKey)) {
            HttpReply::Error(res, 401, "invalid API key");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // Ordinary answers leave here, compressed if the client asked for it. An answer to be
        // truncated is cut uncompressed.
        if (!res.has_header(truncateMark)) return HttpReply::CompressIfAsked(req, res);
        res.headers.erase(truncateMark);
        auto body = std::move(res.body);
        // A kept answer is streamed from where it is kept: read it out to cut it.
        if (res.content_provider_) {
            // A sink that collects into the string instead of writing to the network; the provider
            // is asked for the full length from offset 0.
            httplib::DataSink sink;
            sink.write = [&body](const char* data, std::size_t size) {
                body.append(data, size);
                return true;
            };
            res.content_provider_(0, res.content_length_, sink);
        }
        // Taken before the body is moved into the call. A 101 byte answer is announced as 101
        // bytes and stops after 50.
        auto half = body.size() / 2;
        CutBody(res, std::move(body), half);
    });

    // Paths and statuses only: headers and bodies carry the secrets. The path is decoded, so it is escaped.
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        Engine::Log::Info(fmt::format("{} {} {}", req.method, LogText::Escape(req.path), res.status));
    });

    CatalogueRoutes::Register(server, context);
    StockRoutes::Register(server, context);
    RecoRoutes::Register(server, context);
    RecognitionRoutes::Register(server, context);
    StoreRoutes::Register(server, context);
    FileRoutes::Register(server, context);
    PageRoutes::Register(server, context);

    if (!_faults) return;
    server.Post("/_faults", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = Engine::Json::JsonDocument::Parse(req.body);
        FaultInjector::Fault fault;
        Engine::Json::RecordReader(body.Root())
            .Read("route", fault.route)
            .Read("delayMs", fault.delayMs)
            .Read("status", fault.status)
            .Read("reset", fault.reset)
            .Read("truncate", fault.truncate)
            .Read("times", fault.times);
        // The empty test comes first because the next one reads the first character.
        if (fault.route.empty() || fault.route[0] != '/')
            return HttpReply::Error(res, 400, "route must be a path");
        _faults->Add(std::move(fault));
        res.status = 204;
    });
    server.Delete("/_faults", [this](const httplib::Request&, httplib::Response& res) {
        _faults->Clear();
        res.status = 204;
    });
}

} // namespace Backend
