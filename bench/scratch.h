// A scratch folder for a benchmark's Books, removed at its end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace keda::bench {

struct Scratch {
  std::string path;  // ending in "/"
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keda-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    path = pattern + "/";
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
};

}  // namespace keda::bench
