#pragma once
// A scratch working directory for the table and resource tests, with the kit started on its
// null back end (files, images and the on-screen text list; no pixels).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kit/system.h"
#include "kit/text.h"
#include "tests/support/temp_dir.h"

class ScratchDirectory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = std::make_unique<vxo::test::TempDir>(vxo::test::TempDir::kEnter);
    kit::SetBackend(kit::Backend::Null);
    ASSERT_EQ(kit::Start(), 0);
  }
  static void TearDownTestSuite() {
    kit::Shutdown();
    root_.reset();
  }

  static void Write(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = root_->path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static bool ScreenShows(const std::string& text) {
    for (const std::string& line : kit::text::ScreenLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  static inline std::unique_ptr<vxo::test::TempDir> root_;
};
