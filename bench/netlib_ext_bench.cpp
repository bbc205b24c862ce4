// The netlib models solved by VRNlpopt with the factor in double precision
// and in extended precision from the start (hidden parameter 1093 = 1): wall
// time, deterministic time and iterations of each, and the extended/double
// time ratio. Arguments name models (default: every model of the README);
// each solve runs `reps` times (VARNO_BENCH_REPS, default 3) and the fastest
// wall time counts.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "varno.h"

namespace {

std::vector<std::string> readme_models() {
  std::ifstream in(std::string(VARNO_MODEL_DATA_DIR) + "/netlib/README.md");
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2 || line[0] != '|' || line.find("---") != std::string::npos) continue;
    const size_t a = line.find_first_not_of(' ', 1);
    const size_t b = line.find('|', a);
    if (a == std::string::npos || b == std::string::npos) continue;
    std::string name = line.substr(a, b - a);
    name.erase(name.find_last_not_of(' ') + 1);
    if (name != "instance") out.push_back(name);
  }
  return out;
}

struct Run {
  int rc = -1, status = 0, iterations = 0;
  double seconds = 0, ticks = 0, objective = 0;
};

Run solve(const std::string& model, int extended) {
  Run r;
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  VRNLP lp = VRNcreateprob(env, &status, model.c_str());
  const std::string path = std::string(VARNO_MODEL_DATA_DIR) + "/netlib/" + model + ".mps.gz";
  VRNsetintparam(env, VRN_PARAM_THREADS, 1);
  VRNsetintparam(env, VRN_PARAM_SIMDISPLAY, 0);
  VRNsetintparam(env, 1093, extended);
  if (VRNreadcopyprob(env, lp, path.c_str(), nullptr) == 0) {
    double t0 = 0, t1 = 0;
    VRNgetdettime(env, &t0);
    const auto w0 = std::chrono::steady_clock::now();
    r.rc = VRNlpopt(env, lp);
    const auto w1 = std::chrono::steady_clock::now();
    VRNgetdettime(env, &t1);
    r.seconds = std::chrono::duration<double>(w1 - w0).count();
    r.ticks = t1 - t0;
    if (r.rc == 0) {
      r.status = VRNgetstat(env, lp);
      r.iterations = VRNgetitcnt(env, lp);
      VRNgetobjval(env, lp, &r.objective);
    }
  }
  VRNfreeprob(env, &lp);
  VRNcloseVARNO(&env);
  return r;
}

Run fastest(const std::string& model, int extended, int reps) {
  Run best = solve(model, extended);
  for (int k = 1; k < reps; ++k) {
    const Run r = solve(model, extended);
    if (r.seconds < best.seconds) best.seconds = r.seconds;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> models;
  for (int i = 1; i < argc; ++i) models.emplace_back(argv[i]);
  if (models.empty()) models = readme_models();
  const char* reps_text = getenv("VARNO_BENCH_REPS");
  const int reps = std::max(1, reps_text != nullptr ? atoi(reps_text) : 3);
  printf("%-10s %10s %10s %7s %8s %8s %12s %12s %s\n", "model", "double s", "ext s", "ratio",
         "it dbl", "it ext", "ticks dbl", "ticks ext", "status dbl/ext");
  double log_sum = 0;
  int counted = 0;
  for (const std::string& m : models) {
    const Run d = fastest(m, 0, reps);
    const Run e = fastest(m, 1, reps);
    const double ratio = d.seconds > 0 ? e.seconds / d.seconds : 0;
    printf("%-10s %10.4f %10.4f %7.2f %8d %8d %12.2f %12.2f %d/%d\n", m.c_str(), d.seconds,
           e.seconds, ratio, d.iterations, e.iterations, d.ticks, e.ticks, d.status, e.status);
    fflush(stdout);
    if (ratio > 0) {
      log_sum += std::log(ratio);
      ++counted;
    }
  }
  if (counted > 0) printf("geometric mean ratio %.2f over %d models\n",
                          std::exp(log_sum / counted), counted);
  return 0;
}
