// LP solve timings on netlib models through the C interface: each model is
// read, then solved from scratch by the dual and the primal simplex (one
// thread), and one CSV row per model (keyed by its file stem) and method
// gives the size, status, objective and its relative error against
// data/netlib/README.md, iterations (all and phase 1), refactorisations,
// wall seconds and deterministic ticks (medians over the runs),
// microseconds per iteration, the share of the wall time (percent) spent in
// factorisation, FTRAN, BTRAN, pivot row, pricing (leaving row for the
// dual, entering variable for the primal), ratio test with flips, basis
// change with its updates and the rest, and the fractions of FTRAN and
// BTRAN calls that took a hypersparse route. The time shares are those of
// the run with the median wall time and need a build with -DVARNO_PROFILE=ON
// (empty otherwise). A summary per method goes to stderr.
// Usage: lp_bench [-r RUNS] [-m dual|primal|lp] [model names or files...]
// (default: 3 runs, dual and primal, every model of data/netlib).
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/profile.h"
#include "varno.h"

namespace {

struct Method {
  const char* name;
  int (*solve)(CVRNENVptr, VRNLP);
};

const Method kMethods[] = {{"dual", VRNdualopt}, {"primal", VRNprimopt}, {"lp", VRNlpopt}};

// The timed categories in column order; "other" is the wall time left.
const varno::ProfCategory kShares[] = {varno::kProfFactor,   varno::kProfFtran,
                                       varno::kProfBtran,    varno::kProfPivotRow,
                                       varno::kProfPricing,  varno::kProfRatio,
                                       varno::kProfUpdate};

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

// A model's file stem: the file name without ".mps", ".gz" and the like.
std::string stem_of(const std::string& file) {
  std::string name = std::filesystem::path(file).filename().string();
  for (const char* ext : {".gz", ".bz2", ".mps", ".lp"}) {
    const size_t len = strlen(ext);
    if (name.size() > len && name.compare(name.size() - len, len, ext) == 0) {
      name.resize(name.size() - len);
    }
  }
  return name;
}

// Every model file of the folder, by stem.
std::vector<std::string> every_model(const std::string& dir) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".mps") != std::string::npos) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end(),
            [](const std::string& a, const std::string& b) { return stem_of(a) < stem_of(b); });
  return files;
}

struct Run {
  int status = -1;
  double objective = NAN;
  int iterations = 0;
  int phase1 = 0;
  double seconds = 0.0;
  double ticks = 0.0;
  varno::ProfCounters counts{};
  varno::ProfTimes times{};
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// One solve from a freshly read model, so that no run starts from the
// basis of the one before. The counters and timers cover the solve alone.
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
    varno::prof_reset();
    const auto w0 = std::chrono::steady_clock::now();
    ok = method.solve(env, lp) == 0;
    out->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    out->counts = varno::prof_read_counters();
    out->times = varno::prof_read_times();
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

// The time shares of a run in percent, "other" last; empty fields when the
// timers are not compiled in.
std::string shares(const Run& run) {
  std::string out;
  char cell[32];
  if (!varno::prof_timers_built() || run.seconds <= 0.0) {
    for (size_t k = 0; k <= std::size(kShares); ++k) out += ",";
    return out;
  }
  const double wall = run.seconds * 1e9;
  double rest = 100.0;
  for (varno::ProfCategory c : kShares) {
    const double pct = 100.0 * static_cast<double>(run.times.nanoseconds[c]) / wall;
    rest -= pct;
    snprintf(cell, sizeof cell, ",%.1f", pct);
    out += cell;
  }
  snprintf(cell, sizeof cell, ",%.1f", rest);
  return out + cell;
}

std::string fraction(int64_t part, int64_t whole) {
  if (whole <= 0) return "";
  char cell[32];
  snprintf(cell, sizeof cell, "%.3f", static_cast<double>(part) / static_cast<double>(whole));
  return cell;
}

// Per method: optimal models, total iterations, geometric mean of the
// microseconds per iteration over the models that iterated.
struct Summary {
  int models = 0;
  int optimal = 0;
  int64_t iterations = 0;
  double log_us = 0.0;
  int timed = 0;
};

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
  const std::string dir = std::string(VARNO_MODEL_DATA_DIR) + "/netlib";
  if (models.empty()) models = every_model(dir);
  const std::map<std::string, double> refs = read_references(dir);

  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  if (env == nullptr) {
    fprintf(stderr, "could not open an environment: status %d\n", status);
    return 1;
  }
  VRNsetintparam(env, VRN_PARAM_THREADS, 1);
  printf("model,method,m,n,nnz,status,objective,rel_error,iterations,phase1,refactorisations,"
         "seconds,ticks,us_per_iteration,factor_pct,ftran_pct,btran_pct,pivot_row_pct,"
         "pricing_pct,ratio_pct,update_pct,other_pct,ftran_hypersparse,btran_hypersparse\n");
  std::vector<Summary> summary(methods.size());
  for (const std::string& model : models) {
    // A bare name is a model of the netlib folder.
    const bool is_file = model.find('/') != std::string::npos || model.find('.') != std::string::npos;
    const std::string file = is_file ? model : dir + "/" + model + ".mps.gz";
    const std::string stem = stem_of(file);
    for (size_t mi = 0; mi < methods.size(); ++mi) {
      const Method* method = methods[mi];
      std::vector<Run> done;
      int m = 0, n = 0, nz = 0;
      bool ok = true;
      for (int r = 0; r < runs && ok; ++r) {
        Run run;
        ok = solve_once(env, file, *method, &run, &m, &n, &nz);
        done.push_back(run);
      }
      ++summary[mi].models;
      if (!ok) {
        printf("%s,%s,,,,failed,,,,,,,,,,,,,,,,,,\n", stem.c_str(), method->name);
        fflush(stdout);
        continue;
      }
      std::vector<double> ticks;
      for (const Run& r : done) ticks.push_back(r.ticks);
      // The run with the median wall time gives the seconds and the shares.
      std::vector<size_t> order(done.size());
      for (size_t k = 0; k < order.size(); ++k) order[k] = k;
      std::sort(order.begin(), order.end(),
                [&](size_t a, size_t b) { return done[a].seconds < done[b].seconds; });
      const Run& mid = done[order[order.size() / 2]];
      const Run& last = done.back();
      const auto ref = refs.find(stem);
      const double error = ref == refs.end() ? NAN
                                             : fabs(last.objective - ref->second) /
                                                   std::max(1.0, fabs(ref->second));
      const double us = last.iterations > 0 ? 1e6 * mid.seconds / last.iterations : 0.0;
      printf("%s,%s,%d,%d,%d,%d,%.11g,%.2e,%d,%d,%lld,%.6f,%.1f,%.1f%s,%s,%s\n", stem.c_str(),
             method->name, m, n, nz, last.status, last.objective, error, last.iterations,
             last.phase1, static_cast<long long>(last.counts.refactorisations), mid.seconds,
             median(ticks), us, shares(mid).c_str(),
             fraction(last.counts.ftran_hypersparse, last.counts.ftran_calls).c_str(),
             fraction(last.counts.btran_hypersparse, last.counts.btran_calls).c_str());
      fflush(stdout);
      Summary& sum = summary[mi];
      if (last.status == 1 && error <= 1e-6) ++sum.optimal;
      sum.iterations += last.iterations;
      if (us > 0.0) {
        sum.log_us += log(us);
        ++sum.timed;
      }
    }
  }
  for (size_t mi = 0; mi < methods.size(); ++mi) {
    const Summary& sum = summary[mi];
    fprintf(stderr,
            "# %s: %d/%d optimal within 1e-6, %lld iterations, geometric mean %.1f us per "
            "iteration\n",
            methods[mi]->name, sum.optimal, sum.models, static_cast<long long>(sum.iterations),
            sum.timed > 0 ? exp(sum.log_us / sum.timed) : 0.0);
  }
  VRNcloseVARNO(&env);
  return 0;
}
