// A client's environment for the parameter-file and parameter-set tests,
// opened through the interface over a counting allocator, with the texts of
// its error, warning and results channels gathered, and file names in a
// private directory removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../runtime/test_allocator.h"
#include "varno.h"

struct ParamFileEnv {
  TestAllocator client;
  VRNENV env = nullptr;
  std::string errors, warnings, results;
  std::string dir;

  ParamFileEnv() {
    int status = -1;
    env = VRNEopenVARNOallocator(client.get(), &status);
    EXPECT_EQ(status, 0);
    VRNCHNL res = nullptr, warn = nullptr, err = nullptr, log = nullptr;
    EXPECT_EQ(VRNgetchannels(env, &res, &warn, &err, &log), 0);
    EXPECT_EQ(VRNaddfuncdest(env, err, &errors, gather), 0);
    EXPECT_EQ(VRNaddfuncdest(env, warn, &warnings, gather), 0);
    EXPECT_EQ(VRNaddfuncdest(env, res, &results, gather), 0);
    char tmpl[] = "/tmp/varno_prm_XXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~ParamFileEnv() {
    EXPECT_EQ(VRNcloseVARNO(&env), 0);
    EXPECT_EQ(client.live, 0) << "blocks leaked";
    std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(system(cmd.c_str()), 0);
  }
  static void gather(void* handle, const char* text) { *static_cast<std::string*>(handle) += text; }

  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string write_file(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
    return path(name);
  }
  static std::string read_file(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int threads() const {
    int v = -1;
    EXPECT_EQ(VRNgetintparam(env, VRN_PARAM_THREADS, &v), 0);
    return v;
  }
};
