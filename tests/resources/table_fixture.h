#pragma once
// A scratch working directory for the table and resource tests, with the kit started on its
// null back end (files, images and the on-screen text list; no pixels).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kit/system.h"
#include "kit/text.h"

class ScratchDirectory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/vxo_resources_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::current_path(root_);
    kit::SetBackend(kit::Backend::Null);
    ASSERT_EQ(kit::Start(), 0);
  }
  static void TearDownTestSuite() {
    kit::Shutdown();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }

  static void Write(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static bool ScreenShows(const std::string& text) {
    for (const std::string& line : kit::text::ScreenLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  static inline std::filesystem::path previous_;
  static inline std::filesystem::path root_;
};
