/*
 * Runs the app executable as a child process against a local backend and gathers what it did. The
 * constructor copies the shipped settings into a folder of its own with the backend's address put
 * in; Play starts the app with that file and waits for its end, and PlaySteps first writes the
 * steps to a script and then calls Play. The data folder is shared by the runs of one object, so a
 * later run sees what an earlier one saved.
 */
#include "tests/support/app/AppDrive.h"

#include "tests/support/engine/ChildProcess.h"

#include <fstream>
#include <sstream>

namespace Testing {

AppDrive::AppDrive(const LocalBackend& backend)
    : _config(_folder / "app.json"), _data(_folder / "data"), _shots(_folder / "shots") {
    std::ifstream shipped(std::string(ZEV21_SOURCE_DIR) + "/config/app.json");
    std::stringstream text;
    text << shipped.rdbuf();
    std::string settings = text.str();
    const std::string local = backend.OnPort("127.0.0.1:8421");
    for (auto at = settings.find("127.0.0.1:8421"); at != std::string::npos;
         at = settings.find("127.0.0.1:8421", at))
        settings.replace(at, 14, local);
    // The unnamed stream closes here, so the settings are complete on disk before Play passes
    // their path on.
    std::ofstream(_config) << settings;
}

AppDrive::Run AppDrive::Play(const std::filesystem::path& script, const std::vector<std::string>& arguments) {
    std::vector<std::string> args{std::string(ZEV21_BINARY_DIR) + "/app/zev21",
                                  "--headless",
                                  "--drive",
                                  script.string(),
                                  "--shots",
                                  _shots.string(),
                                  "--data-dir",
                                  _data.string(),
                                  "--config",
                                  _config.string()};
    // The caller's arguments come after the fixed ones.
    args.insert(args.end(), arguments.begin(), arguments.end());
    const auto start = std::chrono::steady_clock::now();
    ChildProcess app(std::move(args), {true, {}});
    Run run;
    // The app gets 120 seconds. Output is read after the wait, so it covers the whole run.
    run.status = app.Wait(std::chrono::seconds(120));
    run.output = app.Output();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

AppDrive::Run AppDrive::PlaySteps(const std::vector<std::string>& steps,
                                  const std::vector<std::string>& arguments) {
    // The counter goes up before use, so the scripts are steps-1.tour, steps-2.tour and so on, and
    // none overwrites an earlier one.
    const std::filesystem::path script = _folder / ("steps-" + std::to_string(++_scripts) + ".tour");
    std::ofstream file(script);
    for (const std::string& step : steps) file << step << '\n';
    // Without this, the last steps could still sit in the stream's buffer while the app reads the
    // script, as the stream lives until after Play returns.
    file.close();
    return Play(script, arguments);
}

} // namespace Testing
