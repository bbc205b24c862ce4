// What the LP writer tests share: per-process temporary files, a problem
// read from text, and the text a writer puts on a memory device.
#pragma once

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "formats_test_env.h"

namespace lpwtest {

// Tests run side by side in separate processes: each keeps its own files.
inline std::string temp_path(const std::string& name) {
  return ::testing::TempDir() + "lpwrite_" + std::to_string(getpid()) + "_" + name;
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void spit(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A problem read from text in the format of ext and named "t".
inline VRNLP load(FormatsEnv& fe, const std::string& text, const char* ext) {
  int status = 0;
  VRNLP lp = VRNcreateprob(fe.handle, &status, "t");
  EXPECT_EQ(status, 0);
  const std::string path = temp_path(std::string("in.") + ext);
  spit(path, text);
  EXPECT_EQ(VRNreadcopyprob(fe.handle, lp, path.c_str(), nullptr), 0) << fe.errors;
  EXPECT_EQ(VRNchgprobname(fe.handle, lp, "t"), 0);
  return lp;
}

// The problem written by VRNEwriteprobdev onto a memory device.
inline std::string write_dev(FormatsEnv& fe, VRNLP lp, const char* type, int* status) {
  VRNIODEV* dev = nullptr;
  EXPECT_EQ(VRNEiodeviceOpenMemory(nullptr, 0, 2, &dev), 0);
  *status = VRNEwriteprobdev(fe.handle, lp, "model.lp", dev, type);
  const char* data = static_cast<const char*>(VRNEiodeviceMemoryData(dev));
  std::string text = data != nullptr ? std::string(data, VRNEiodeviceMemoryLength(dev)) : "";
  VRNEiodeviceClose(&dev);
  return text;
}

inline std::string write_dev(FormatsEnv& fe, VRNLP lp, const char* type = "LP") {
  int status = -1;
  std::string text = write_dev(fe, lp, type, &status);
  EXPECT_EQ(status, 0) << fe.errors;
  return text;
}

// The name of column j as stored.
inline std::string col_name(FormatsEnv& fe, VRNLP lp, int j) {
  char buf[512];
  char* p = nullptr;
  int surplus = 0;
  EXPECT_EQ(VRNgetcolname(fe.handle, lp, &p, buf, sizeof buf, &surplus, j, j), 0);
  return p != nullptr ? p : "";
}

inline const char* const kHead = "\\ENCODING=ISO-8859-1\n\\Problem name: t\n\n";

}  // namespace lpwtest
