#include "base/Automation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The files named in the environment, read as an installed game reads them (it runs in its data
// folder) and as the build folder's game reads them (where it was started).
class AutomationPathsTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            saved.push_back(value ? value : "");
            set.push_back(value != nullptr);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < NAMES.size(); ++i) {
            if (set[i])
                setenv(NAMES[i], saved[i].c_str(), 1);
            else
                unsetenv(NAMES[i]);
        }
    }
    const std::vector<const char*> NAMES = {"THOLM_INPUT", "THOLM_TRACE", "THOLM_RECORD"};
    std::vector<std::string> saved;
    std::vector<bool> set;
};

TEST_F(AutomationPathsTest, FilesAreTakenFromTheStartFolder) {
    struct Case {
        const char* startFolder;
        const char* given;
        const char* expected;
    } cases[] = {
        {"/home/p/runs", "trace.jsonl", "/home/p/runs/trace.jsonl"},
        {"/home/p/runs", "sub/trace.jsonl", "/home/p/runs/sub/trace.jsonl"},
        {"/home/p/runs", "/tmp/trace.jsonl", "/tmp/trace.jsonl"},
        {"/home/p/runs", "", ""},
        {"", "trace.jsonl", "trace.jsonl"},
    };
    for (const Case& c : cases) {
        for (const char* name : NAMES)
            setenv(name, c.given, 1);
        Automation settings;
        settings.startFolder = c.startFolder;
        settings.readEnvironment();
        EXPECT_EQ(settings.inputFile, c.expected) << c.startFolder << " + " << c.given;
        EXPECT_EQ(settings.traceFile, c.expected) << c.startFolder << " + " << c.given;
        EXPECT_EQ(settings.recordFile, c.expected) << c.startFolder << " + " << c.given;
    }
}
