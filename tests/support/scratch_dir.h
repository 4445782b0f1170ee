#pragma once
// A fixture with a scratch directory of its own, removed afterwards, and
// the whole-file reads and writes of support/files.h.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/files.h"

namespace pw::test {

class ScratchDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pwtestXXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string slurp(const std::filesystem::path& p) { return test::slurp(p); }
    static void spit(const std::filesystem::path& p, const std::string& bytes) { test::spit(p, bytes); }

    std::filesystem::path dir;
};

}  // namespace pw::test
