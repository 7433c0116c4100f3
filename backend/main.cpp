// zev21-backend: the local stand-in for every remote party of the app.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "backend/admin/AdminCommands.h"
#include "backend/admin/LabelCommands.h"
#include "backend/server/BackendServer.h"
#include "engine/core/Log.h"

namespace {

// A signal handler receives nothing but the signal number, so it reaches the server through this
// pointer. It points at a local of main and is not owned.
Backend::BackendServer* runningServer = nullptr;

// A variable that is set but empty counts as unset. XDG_DATA_HOME is already the data root,
// whereas HOME needs .local/share added; with neither, the folder is relative to the working
// directory.
std::string DefaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/zev21-backend";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zev21-backend";
    return "zev21-backend-data";
}

// The first path is looked up from the working directory, so the default depends on where the
// program is started; otherwise the path fixed at build time is used.
std::string DefaultConfig() {
    if (std::filesystem::exists("config/backend.json")) return "config/backend.json";
    return ZEV21_BACKEND_CONFIG;
}

} // namespace

// Administrative subcommands do their work and return before any server exists; without one, the
// server is started. Past argument parsing, the exit code is 0 on success, 1 when an operation
// fails and 2 when a required setting has no value.
int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    // Comes first so that later errors have somewhere to go. Logging to stderr leaves stdout to
    // the reports and the PORT line that other programs read.
    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>());

    CLI::App app{
        "Local stand-in for the catalogue API, stock, recommendations, document store and file storage"};
    // --data and --config may follow the subcommand.
    app.fallthrough();
    // CLI11 keeps references to these variables and writes to them while parsing, so they must
    // outlive the parse; an option that is not given leaves its default in place.
    int port = 8421;
    std::string dataDir = DefaultDataDir();
    std::string config = DefaultConfig();
    std::uint64_t seed = 21;
    bool testFaults = false;
    std::string catalogue = ZEV21_CATALOGUE_DIR;
    app.add_option("--port", port, "Port on 127.0.0.1 (0: any free port)");
    app.add_option("--data", dataDir, "Data folder (seeded on first start)");
    app.add_option("--config", config, "Settings file");
    app.add_option("--seed", seed, "Seed of the sample catalogue, for a new data folder");
    app.add_option("--catalogue", catalogue, "Catalogue editions to store in file storage (\"\": none)");
    app.add_flag("--test-faults", testFaults, "Accept fault injection on /_faults (tests only)");

    auto* setDoc =
        app.add_subcommand("set-doc", "Set fields of a document: set-doc AppVersion/Android Version=124");
    std::string target;
    std::vector<std::string> assignments;
    setDoc->add_option("document", target, "Collection/Document")->required();
    setDoc->add_option("fields", assignments, "Field=Value ...")->required();

    auto* setObject = app.add_subcommand("set-object", "Store a file in file storage");
    std::string objectPath, file, contentType = "application/octet-stream", cacheControl = "0";
    setObject->add_option("path", objectPath, "Object path, e.g. Datasets21/fair.xml")->required();
    setObject->add_option("--file", file, "File to store")->required();
    setObject->add_option("--content-type", contentType, "Content type");
    setObject->add_option("--cache-control", cacheControl, "Cache-Control text (the stored version)");

    auto* report =
        app.add_subcommand("report", "Print what the analytics events tell: report --data DIR [--json]");
    bool reportJson = false;
    report->add_flag("--json", reportJson, "As JSON, for tools");

    auto* labels = app.add_subcommand("labels", "The label recognition database");
    auto* addLabel = labels->add_subcommand(
        "add", "Add a label: labels add PICTURE --ean EAN, or labels add PICTURE --similar EAN,EAN");
    std::string labelPicture, labelEan;
    std::vector<std::string> similarEans;
    addLabel->add_option("picture", labelPicture, "PNG or JPEG picture of the label")->required();
    addLabel->add_option("--ean", labelEan, "EAN-13 of the wine");
    addLabel->add_option("--similar", similarEans, "EANs of wines whose labels look alike, comma separated")
        ->delimiter(',');
    // Makes "labels" alone a parse error, so checking addLabel below covers the whole group.
    labels->require_subcommand(1);
    // The macro returns from main on bad arguments and also after printing --help, so nothing
    // below runs in those cases.
    CLI11_PARSE(app, argc, argv);

    if (report->parsed()) {
        auto text = Backend::AdminCommands::Report(dataDir, reportJson);
        if (!text) {
            Engine::Log::Error(text.ErrorText());
            return 1;
        }
        // The JSON text gets a line end here; the plain report is printed exactly as it comes.
        std::cout << text.Value() << (reportJson ? "\n" : "");
        return 0;
    }

    if (addLabel->parsed()) {
        auto added = Backend::LabelCommands::Add(dataDir, labelPicture, labelEan, similarEans);
        if (!added)
            Engine::Log::Error(added.ErrorText());
        else
            std::cout << "Label " << *added << " added" << std::endl;
        return added ? 0 : 1;
    }

    if (setDoc->parsed() || setObject->parsed()) {
        // Only the chosen branch is evaluated, so one command runs, and both share the error
        // handling below.
        auto done = setDoc->parsed() ? Backend::AdminCommands::SetDocument(dataDir, target, assignments)
                                     : Backend::AdminCommands::SetObject(dataDir, objectPath, file,
                                                                         contentType, cacheControl);
        if (!done) Engine::Log::Error(done.ErrorText());
        return done ? 0 : 1;
    }

    Backend::BackendServer::Options options;
    options.dataDir = dataDir;
    auto loaded = Backend::BackendSettings::Load(config);
    // Settings that fail to load are no reason to stop: the run goes on with default ones, which
    // the environment may still complete, and the check below decides. The error text is read here
    // because the next statement moves `loaded` away.
    if (!loaded) Engine::Log::Warning(fmt::format("Settings: {}", loaded.ErrorText()));
    options.settings = std::move(loaded).ValueOr({});
    // Must stand between loading and the check, so that a value given only in the environment is
    // counted.
    options.settings.ApplyEnvironment();
    // Fail closed: an empty credential would let every request through.
    if (auto missing = options.settings.MissingSecrets(); !missing.empty()) {
        Engine::Log::Error(fmt::format("Refusing to start: no value for {} (settings file {}, or the "
                                       "ZEV21_BACKEND_* environment variables)",
                                       missing, config));
        // A code of its own lets a script tell missing configuration from a failure to open or
        // listen.
        return 2;
    }
    options.seed = seed;
    options.testFaults = testFaults;

    // `options` is moved from here; later lines use the separate locals such as testFaults.
    Backend::BackendServer server(std::move(options));
    server.SetCatalogueFolder(catalogue);
    if (auto opened = server.Open(); !opened) {
        Engine::Log::Error(opened.ErrorText());
        return 1;
    }
    // Binding is apart from running so that the port is settled before it is announced; a negative
    // result means failure.
    if (server.Bind(port) < 0) {
        Engine::Log::Error(fmt::format("Cannot listen on 127.0.0.1:{}", port));
        return 1;
    }
    // Set before the handlers are installed, as a signal arriving in between would otherwise go
    // through a null pointer.
    runningServer = &server;
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // std::signal takes.
    std::signal(SIGINT, [](int) { runningServer->Stop(); });
    std::signal(SIGTERM, [](int) { runningServer->Stop(); });
    auto ready =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The address is asked of the server, since `port` is still 0 when any free port was
    // requested.
    Engine::Log::Info(fmt::format("Listening on {} ({:.1f} ms to start){}", server.BaseUrl(), ready,
                                  testFaults ? ", fault injection on" : ""));
    // Scripts read the port from this line when they ask for any free one.
    std::cout << "PORT " << server.Port() << std::endl;
    return server.Run() ? 0 : 1;
}
