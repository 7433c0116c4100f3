#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App cli{"ZEV21 - the wine-fair catalogue companion"};
    bool headless = false;
    int frames = -1;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--frames", frames, "Run this many frames, then quit");
    CLI11_PARSE(cli, argc, argv);

    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>());
    Engine::Runtime runtime;
    runtime.GetScenes().CreateScene("Main");
    for (int i = 0; frames < 0 || i < frames; ++i) {
        runtime.Step(1.0 / 60.0);
        if (runtime.IsQuitRequested()) break;
        if (frames < 0 && headless) break;
    }
    runtime.NotifyQuit();
    return 0;
}
