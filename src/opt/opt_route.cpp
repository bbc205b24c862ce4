// The method numbers of the LP and QP method parameters and the routes they
// choose; both layers of the entry layer route through here.
#include "opt/opt_internal.h"

namespace {

// Crossover choice of a barrier run that a method number chose.
constexpr int kRouteCrossover = 0;
// Flag handed to the concurrent optimiser by a method number.
constexpr int kRouteConcurrentFlag = 1;

int route(const OptRoutes& r, int method, int network_finish, vrnenv* env, vrnlp* lp, void* pass) {
  switch (method) {
    case 1:
      return r.primal(env, lp, pass);
    case 2:
      return r.dual(env, lp, pass);
    case 3:
      return r.hybnet(env, lp, pass, network_finish);
    case 4:
      return r.barrier(env, lp, pass, kRouteCrossover);
    case 5:
      return r.sifting(env, lp, pass);
    case 6:
      return r.concurrent(env, lp, pass, kRouteConcurrentFlag);
    default:
      return 0;
  }
}

}  // namespace

int opt_route_lp(const OptRoutes& routes, int method, vrnenv* env, vrnlp* lp, void* pass) {
  return route(routes, method, 'd', env, lp, pass);
}

int opt_route_qp(const OptRoutes& routes, int qpmethod, vrnenv* env, vrnlp* lp, void* pass) {
  return route(routes, qpmethod == 0 ? 4 : qpmethod, 'p', env, lp, pass);
}
