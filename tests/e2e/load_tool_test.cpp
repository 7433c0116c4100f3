// The load client tells a refused key and a silent backend apart before it measures anything.
#include "tests/support/app/LocalBackend.h"
#include "tests/support/engine/ChildProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(LoadToolTest, AWrongKeyIsSaidToBeRefusedAndAStoppedBackendNotToAnswer) {
    Testing::LocalBackend backend;
    // Port must be read before anything else, since both command lines below are built from it.
    // The test ends here if the backend has none to give.
    ASSERT_GT(backend.Port(), 0);
    const std::string tool = std::string(ZEV21_BINARY_DIR) + "/tools/zev21-load/zev21-load";
    const std::string port = std::to_string(backend.Port());
    Testing::ChildProcess refused({tool, "--port", port, "--api-key", "not-the-key"}, {});
    // Both runs exit with status 1, so the printed text is what tells the two causes apart.
    EXPECT_EQ(refused.Wait(std::chrono::seconds(30)), 1);
    EXPECT_NE(refused.Output().find("the backend refused the API key (status 401)"), std::string::npos)
        << refused.Output();

    // The port text was taken while the backend ran, so the second run differs from the first only
    // in that nothing answers there.
    backend.Stop();
    Testing::ChildProcess silent({tool, "--port", port, "--api-key", "not-the-key"}, {});
    EXPECT_EQ(silent.Wait(std::chrono::seconds(30)), 1);
    EXPECT_NE(silent.Output().find("the backend does not answer on 127.0.0.1:" + port), std::string::npos)
        << silent.Output();
}

} // namespace
