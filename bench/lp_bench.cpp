// LP solve timings on netlib models through the C interface: each model is
// read, then solved from scratch by the dual and the primal simplex (one
// thread), and one CSV row per model and method gives the size, status,
// objective and its relative error against data/netlib/README.md,
// iterations (all and phase 1), wall seconds and deterministic ticks, both
// the median over the runs, and microseconds per iteration.
// Usage: lp_bench [-r RUNS] [-m dual|primal|lp] [model names...]
// (default: 3 runs, dual and primal, the medium models).
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "varno.h"

namespace {

const char* const kDefaultModels[] = {"80bau3b", "d2q06c", "greenbea", "pilot87", "dfl001"};

struct Method {
  const char* name;
  int (*solve)(CVRNENVptr, VRNLP);
};

const Method kMethods[] = {{"dual", VRNdualopt}, {"primal", VRNprimopt}, {"lp", VRNlpopt}};

// Reference objectives from the instance table of the models' README.
std::map<std::string, double> read_references(const std::string& dir) {
  std::map<std::string, double> refs;
  std::ifstream in(dir + "/README.md");
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2 || line[0] != '|' || line.find("---") != std::string::npos) continue;
    std::vector<std::string> cells;
    std::stringstream ss(line.substr(1));
    std::string cell;
    while (std::getline(ss, cell, '|')) {
      const size_t a = cell.find_first_not_of(' ');
      const size_t b = cell.find_last_not_of(' ');
      cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    if (cells.size() < 5 || cells[0] == "instance") continue;
    refs[cells[0]] = atof(cells[4].c_str());
  }
  return refs;
}

struct Run {
  int status = -1;
  double objective = NAN;
  int iterations = 0;
  int phase1 = 0;
  double seconds = 0.0;
  double ticks = 0.0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// One solve from a freshly read model, so that no run starts from the
// basis of the one before.
bool solve_once(VRNENV env, const std::string& file, const Method& method, Run* out, int* m,
                int* n, int* nz) {
  int status = 0;
  VRNLP lp = VRNcreateprob(env, &status, "bench");
  if (lp == nullptr) return false;
  bool ok = VRNreadcopyprob(env, lp, file.c_str(), nullptr) == 0;
  if (ok) {
    *m = VRNgetnumrows(env, lp);
    *n = VRNgetnumcols(env, lp);
    *nz = VRNgetnumnz(env, lp);
    double t0 = 0.0, t1 = 0.0;
    VRNgetdettime(env, &t0);
    const auto w0 = std::chrono::steady_clock::now();
    ok = method.solve(env, lp) == 0;
    out->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    VRNgetdettime(env, &t1);
    out->ticks = t1 - t0;
    out->status = VRNgetstat(env, lp);
    if (VRNgetobjval(env, lp, &out->objective) != 0) out->objective = NAN;
    out->iterations = VRNgetitcnt(env, lp);
    out->phase1 = VRNgetphase1cnt(env, lp);
  }
  VRNfreeprob(env, &lp);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  std::vector<const Method*> methods;
  std::vector<std::string> models;
  for (int a = 1; a < argc; ++a) {
    if (strcmp(argv[a], "-r") == 0 && a + 1 < argc) {
      runs = std::max(1, atoi(argv[++a]));
    } else if (strcmp(argv[a], "-m") == 0 && a + 1 < argc) {
      const char* want = argv[++a];
      for (const Method& m : kMethods) {
        if (strcmp(m.name, want) == 0) methods.push_back(&m);
      }
    } else {
      models.push_back(argv[a]);
    }
  }
  if (methods.empty()) methods = {&kMethods[0], &kMethods[1]};
  if (models.empty()) models.assign(std::begin(kDefaultModels), std::end(kDefaultModels));
  const std::string dir = std::string(VARNO_MODEL_DATA_DIR) + "/netlib";
  const std::map<std::string, double> refs = read_references(dir);

  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  if (env == nullptr) {
    fprintf(stderr, "could not open an environment: status %d\n", status);
    return 1;
  }
  VRNsetintparam(env, VRN_PARAM_THREADS, 1);
  printf("model,method,m,n,nnz,status,objective,rel_error,iterations,phase1,seconds,ticks,"
         "us_per_iteration\n");
  for (const std::string& model : models) {
    const std::string file = dir + "/" + model + ".mps.gz";
    for (const Method* method : methods) {
      std::vector<double> seconds, ticks;
      Run last;
      int m = 0, n = 0, nz = 0;
      bool ok = true;
      for (int r = 0; r < runs && ok; ++r) {
        ok = solve_once(env, file, *method, &last, &m, &n, &nz);
        seconds.push_back(last.seconds);
        ticks.push_back(last.ticks);
      }
      if (!ok) {
        printf("%s,%s,,,,failed,,,,,,,\n", model.c_str(), method->name);
        fflush(stdout);
        continue;
      }
      const auto ref = refs.find(model);
      const double error = ref == refs.end() ? NAN
                                             : fabs(last.objective - ref->second) /
                                                   std::max(1.0, fabs(ref->second));
      const double wall = median(seconds);
      printf("%s,%s,%d,%d,%d,%d,%.11g,%.2e,%d,%d,%.3f,%.1f,%.1f\n", model.c_str(), method->name,
             m, n, nz, last.status, last.objective, error, last.iterations, last.phase1, wall,
             median(ticks), last.iterations > 0 ? 1e6 * wall / last.iterations : 0.0);
      fflush(stdout);
    }
  }
  VRNcloseVARNO(&env);
  return 0;
}
