/* Example client: solves netlib models from several threads at once, one
 * environment per thread, the way a server with worker threads should use
 * the library. An environment and its problems are used by one thread at a
 * time; separate environments run side by side and give the same answers
 * as when run alone. Every thread solves every model (each starting at a
 * different one, so the threads work on different models at the same
 * moment) and checks the objective against the reference value of
 * data/netlib/README.md.
 *
 *   threads [-t THREADS] NETLIB_DIR [MODEL...]
 *
 * Exit status 0 when every solve was optimal at the reference objective,
 * else 1. */
#include <math.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "varno.h"

struct model {
  const char *name;
  double reference; /* data/netlib/README.md, "reference objective" */
};

static const struct model known_models[] = {
    {"afiro", -464.75314286},   {"sc50a", -64.575077059},  {"sc50b", -70.0},
    {"kb2", -1749.9001299},     {"blend", -30.812149846},  {"adlittle", 225494.96316},
    {"sc105", -52.202061212},   {"share2b", -415.73224074}, {"stocfor1", -41131.976219},
};
#define KNOWN_MODELS ((int)(sizeof known_models / sizeof known_models[0]))

struct job {
  int id;
  const char *dir;
  const struct model **models;
  int nmodels;
  int failures;
};

/* One thread: its own environment, a problem per model, freed after use. */
static void *solve_all(void *arg) {
  struct job *job = (struct job *)arg;
  int status = 0;
  VRNENV env = VRNopenVARNO(&status);
  if (env == NULL) {
    fprintf(stderr, "thread %d: could not open an environment: status %d\n", job->id, status);
    job->failures = job->nmodels;
    return NULL;
  }
  for (int k = 0; k < job->nmodels; ++k) {
    const struct model *m = job->models[(k + job->id) % job->nmodels];
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.mps.gz", job->dir, m->name);
    double objective = 0.0;
    VRNLP lp = VRNcreateprob(env, &status, m->name);
    if (lp == NULL) status = status != 0 ? status : -1;
    if (status == 0) status = VRNreadcopyprob(env, lp, path, NULL);
    if (status == 0) status = VRNdualopt(env, lp);
    if (status == 0) status = VRNgetobjval(env, lp, &objective);
    const int stat = lp != NULL ? VRNgetstat(env, lp) : 0;
    const int iterations = lp != NULL ? VRNgetitcnt(env, lp) : 0;
    const double tolerance = 1e-6 * fmax(1.0, fabs(m->reference));
    const int ok = status == 0 && stat == 1 && fabs(objective - m->reference) <= tolerance;
    printf("thread %d %-9s status %d solution status %d objective %.11g iterations %d %s\n",
           job->id, m->name, status, stat, objective, iterations, ok ? "ok" : "WRONG");
    if (!ok) ++job->failures;
    if (lp != NULL) VRNfreeprob(env, &lp);
    status = 0;
  }
  VRNcloseVARNO(&env);
  return NULL;
}

int main(int argc, char **argv) {
  int nthreads = 4, a = 1;
  if (a + 1 < argc && strcmp(argv[a], "-t") == 0) {
    nthreads = atoi(argv[a + 1]);
    a += 2;
  }
  if (a >= argc || nthreads < 1 || nthreads > 256) {
    fprintf(stderr, "usage: %s [-t THREADS] NETLIB_DIR [MODEL...]\n", argv[0]);
    return 1;
  }
  const char *dir = argv[a++];
  const struct model *models[KNOWN_MODELS];
  int nmodels = 0;
  if (a == argc) {
    for (int i = 0; i < KNOWN_MODELS; ++i) models[nmodels++] = &known_models[i];
  }
  for (; a < argc && nmodels < KNOWN_MODELS; ++a) {
    int found = 0;
    for (int i = 0; i < KNOWN_MODELS && !found; ++i) {
      if (strcmp(argv[a], known_models[i].name) == 0) {
        models[nmodels++] = &known_models[i];
        found = 1;
      }
    }
    if (!found) {
      fprintf(stderr, "no reference objective for %s\n", argv[a]);
      return 1;
    }
  }
  struct job *jobs = calloc((size_t)nthreads, sizeof *jobs);
  pthread_t *threads = calloc((size_t)nthreads, sizeof *threads);
  if (jobs == NULL || threads == NULL) return 1;
  int started = 0, failures = 0;
  for (int t = 0; t < nthreads; ++t) {
    jobs[t].id = t;
    jobs[t].dir = dir;
    jobs[t].models = models;
    jobs[t].nmodels = nmodels;
    if (pthread_create(&threads[t], NULL, solve_all, &jobs[t]) != 0) {
      fprintf(stderr, "could not start thread %d\n", t);
      ++failures;
      break;
    }
    ++started;
  }
  for (int t = 0; t < started; ++t) {
    pthread_join(threads[t], NULL);
    failures += jobs[t].failures;
  }
  printf("%d threads, %d models each: %d wrong\n", started, nmodels, failures);
  free(jobs);
  free(threads);
  return failures == 0 ? 0 : 1;
}
