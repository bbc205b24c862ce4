// The modelling-assistance warning texts, by code, and the small comparison
// functions that searches and sorts over such tables use. VRN_INFBOUND in a
// text stands for 1e20 and VRN_MINBOUND for 1e-13, the bounds of the value
// checks.
#include <stdint.h>
#include <string.h>

#include "api/datacheck_scans.h"

const warning_row warning_table[kWarningRows + 1] = {
    {1001, "Detected objective coefficient >= VRN_INFBOUND at %s"},
    {1002, "Detected objective coefficient <= VRN_MINBOUND at %s"},
    {1003, "Detected lower bound > VRN_INFBOUND at %s"},
    {1004, "Detected lower bound <= VRN_MINBOUND at %s"},
    {1005, "Detected upper bound > VRN_INFBOUND at %s"},
    {1006, "Detected upper bound <= VRN_MINBOUND at %s"},
    {1007, "Detected righthand side >= VRN_INFBOUND at %s"},
    {1008, "Detected righthand side <= VRN_MINBOUND at %s"},
    {1009, "Detected nonzero >= VRN_INFBOUND at %s, %s"},
    {1010, "Detected nonzero <= VRN_MINBOUND at %s, %s"},
    {1011, "Detected quadratic objective coefficient >= VRN_INFBOUND at %s, %s"},
    {1012, "Detected quadratic objective coefficient <= VRN_MINBOUND at %s, %s"},
    {1013, "Detected righthand side >= VRN_INFBOUND at quadratic %s"},
    {1014, "Detected righthand side <= VRN_MINBOUND at quadratic %s"},
    {1015, "Detected linear nonzero >= VRN_INFBOUND at quadratic %s, %s"},
    {1016, "Detected linear nonzero <= VRN_MINBOUND at quadratic %s, %s"},
    {1017, "Detected quadratic nonzero >= VRN_INFBOUND at quadratic %s, %s, %s"},
    {1018, "Detected quadratic nonzero <= VRN_MINBOUND at quadratic %s, %s, %s"},
    {1019, "Detected nonzero >= VRN_INFBOUND at indicator %s, %s"},
    {1020, "Detected nonzero <= VRN_MINBOUND at indicator %s, %s"},
    {1021, "Detected righthand side >= VRN_INFBOUND at indicator %s"},
    {1022, "Detected righthand side <= VRN_MINBOUND at indicator %s"},
    {1023, "Detected nonzero >= VRN_INFBOUND at lazy %s, %s"},
    {1024, "Detected nonzero <= VRN_MINBOUND at lazy %s, %s"},
    {1025, "Detected righthand side >= VRN_INFBOUND at lazy %s"},
    {1026, "Detected righthand side <= VRN_MINBOUND at lazy %s"},
    {1027, "Detected nonzero >= VRN_INFBOUND at user cut %s, %s"},
    {1028, "Detected nonzero <= VRN_MINBOUND at user cut %s, %s"},
    {1029, "Detected righthand side >= VRN_INFBOUND at user cut %s"},
    {1030, "Detected righthand side <= VRN_MINBOUND at user cut %s"},
    {1033, "Detected %6.2f%% (%lld) suspicious condition number(s) >= %g"},
    {1034, "Detected %6.2f%% (%lld) unstable condition number(s) >= %g"},
    {1035, "Detected %6.2f%% (%lld) ill-posed condition number(s) >= %g"},
    {1036, "Decimal part of coefficient for %s in %s looks like %d/%d in single precision"},
    {1037,
     "Solution optimal within relative optimality tolerance of %g, but non optimal if "
     "objective offset of value %g is removed"},
    {1038,
     "Solution optimal within relative optimality tolerance of %g, but non optimal within "
     "absolute optimality tolerance of value %g"},
    {1039, "Chain of symmetry breaking inequalities of length %lld: (%s, %s, ..., %s)"},
    {1040, "In %s, %s has a coefficient %g times larger than second largest"},
    {1041, "In %s, where %s has a coefficient of %g, consider using an indicator"},
    {1042, "In %s, binary %s is linked with %s having ratio %g"},
    {1043, "Detected righthand side <= the value of VRN_PARAM_EPRHS at %s"},
    {1044, "Detected objective coefficient <= the value of VRN_PARAM_EPOPT at %s"},
    {1045,
     "Detected nonzero <= the maximum value of either VRN_PARAM_EPRHS or VRN_PARAM_EPOPT at "
     "%s, %s"},
    {1046, "Detected quadratic objective coefficient <= the value of VRN_PARAM_EPOPT at %s, %s"},
    {1047, "Decimal part of coefficients in %s are fractions and can be scaled with %d/%d"},
    {1048,
     "Detected constraint with wide range of coefficients. In %s the ratio of largest and "
     "smallest (in absolute value) coefficients is %g"},
    {1049, "%s has almost equal coefficients for %s and %s"},
    {1050, "%s has almost equal coefficients for rows %s and %s"},
    {1051, "indicator %s has almost equal coefficients for %s and %s"},
    {1052, "Linear part of quadratic %s has almost equal coefficients for %s and %s"},
    {1053, "quadratic %s has almost equal coefficients for (%s, %s) and (%s, %s)"},
    {1054, "lazy %s has almost equal coefficients for %s and %s"},
    {1055, "user cut %s has almost equal coefficients for %s and %s"},
    {1056, "the righthand side vector has almost equal coefficients for %s and %s"},
    {1057, "the objective vector has almost equal coefficients for %s and %s"},
    {1058, "Detected objective coefficient >= VRN_INFBOUND at %s, %s"},
    {1059, "Detected objective coefficient <= VRN_MINBOUND at %s, %s"},
    {1060, "Detected objective coefficient <= the value of VRN_PARAM_EPOPT at %s, %s"},
    {1061, "%s has almost equal coefficients for %s and %s"},
    {1062, "Detected objective coefficients that may be suited for multiobjective optimization"},
    {1063, "Detected a mix of positive and negative objective coefficients"},
    {-1, "Unknown modeling issue"},
};

// The integer comparisons subtract: the compared values are codes and small
// indices, far from overflow.
namespace {
int32_t int_at(const void* p, int position) {
  int32_t v;
  memcpy(&v, static_cast<const char*>(p) + position * sizeof(int32_t), sizeof v);
  return v;
}
}  // namespace

int warning_code_cmp(const void* a, const void* b) { return int_at(a, 0) - int_at(b, 0); }
int error_code_cmp(const void* a, const void* b) { return int_at(a, 0) - int_at(b, 0); }
int cmp_second_int(const void* a, const void* b) { return int_at(a, 1) - int_at(b, 1); }

int cmp_abs_double(const void* a, const void* b) {
  const double x = *static_cast<const double*>(a);
  const double y = *static_cast<const double*>(b);
  const double ax = x < 0 ? -x : x;
  const double ay = y < 0 ? -y : y;
  if (ax < ay) return -1;
  if (ax > ay) return 1;
  return 0;
}
