// zev21-push: posts one push message into an app's data folder, where its push client picks it up.
#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/platform/DataFolder.h"
#include "sdk/push/PushInbox.h"

int main(int argc, char** argv) {
    CLI::App app{"Deliver a push message to the app running over a data folder"};
    std::string dataDir, from = "zev21-push", messageId;
    std::vector<std::string> pairs;
    app.add_option("--data", dataDir, "The app's data folder (default: the app's own)");
    app.add_option("--from", from, "Sender");
    app.add_option("--id", messageId, "Message id (default: made from the time)");
    app.add_option("data", pairs, "Key=Value data pairs");
    CLI11_PARSE(app, argc, argv);

    Sdk::Push::PushMessage message{from, messageId, {}};
    // Without --id the id is the current time in whole seconds.
    if (message.messageId.empty()) message.messageId = std::to_string(std::time(nullptr));
    for (const auto& pair : pairs) {
        // Splits at the first '=' only, so "url=a=b" gives the key "url" and the value "a=b", and
        // "key=" gives an empty value.
        const auto equals = pair.find('=');
        if (equals == std::string::npos) {
            std::cerr << "Expected Key=Value, got " << pair << '\n';
            // A malformed pair ends the run before anything is posted, with 2 to set it apart from
            // the 1 of a failed post.
            return 2;
        }
        message.data[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    // dataDir is still empty when --data was not given, and Locate then has to choose the folder.
    // The subfolder's name comes from PushInbox itself.
    const auto folder = Engine::DataFolder::Locate(dataDir) / Sdk::Push::PushInbox::FolderName;
    if (auto posted = Sdk::Push::PushInbox(folder).Post(message); !posted) {
        std::cerr << posted.ErrorText() << '\n';
        return 1;
    }
    std::cout << "Posted " << message.messageId << " to " << folder.string() << '\n';
    return 0;
}
