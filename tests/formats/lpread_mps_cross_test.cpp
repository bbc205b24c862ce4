// Cross-check with the MPS reader: a few netlib models are read from MPS,
// written out as LP text, and the LP reader must give back the same rows,
// senses, right-hand sides, coefficients, objective and bounds.
#include <stdio.h>

#include <map>
#include <string>
#include <vector>

#include "formats/assembly.h"
#include "formats/lpread_model.h"
#include "formats/mpsread.h"
#include "lp_test_env.h"
#include "problem/names.h"

namespace {

std::string g17(double v) {
  char b[40];
  snprintf(b, sizeof b, "%+.17g", v);
  return b;
}

// A name LP text can carry unchanged.
bool lp_name(const char* name) {
  uint32_t classes[256];
  lp_charclass_init(classes);
  if (!(classes[static_cast<unsigned char>(name[0])] & kLpNameStart) ||
      lpread_name_is_exponent(name))
    return false;
  for (const char* p = name; *p != '\0'; ++p)
    if (classes[static_cast<unsigned char>(*p)] & (kLpDelimiter | kLpBlank)) return false;
  return true;
}

// The model as LP text; false when it uses something LP text cannot say here.
bool to_lp(const mpsread_result& r, std::string* out) {
  if (r.range != nullptr || r.nobjs > 1 || r.qnnz != 0 || r.nsos != 0) return false;
  for (int j = 0; j < r.cols; ++j)
    if (!lp_name(r.colnames[j])) return false;
  for (int i = 0; i < r.rows; ++i)
    if (!lp_name(r.rownames[i])) return false;
  std::vector<std::string> rows(r.rows);
  for (int j = 0; j < r.cols; ++j)
    for (int64_t k = r.matbeg[j]; k < r.matbeg[j] + r.matcnt[j]; ++k)
      rows[r.matind[k]] += " " + g17(r.matval[k]) + " " + r.colnames[j] + "\n";
  std::string s = r.objsen > 0 ? "minimize\n obj:" : "maximize\n obj:";
  for (int j = 0; j < r.cols; ++j)
    if (r.obj[j] != 0) s += " " + g17(r.obj[j]) + " " + r.colnames[j] + "\n";
  if (r.objconst != 0) s += " " + g17(r.objconst) + "\n";
  s += "subject to\n";
  for (int i = 0; i < r.rows; ++i) {
    const char* sense = r.sense[i] == 'L' ? "<=" : r.sense[i] == 'G' ? ">=" : "=";
    s +=
        std::string(" ") + r.rownames[i] + ":" + rows[i] + " " + sense + " " + g17(r.rhs[i]) + "\n";
  }
  s += "bounds\n";
  for (int j = 0; j < r.cols; ++j) {
    const std::string n = r.colnames[j];
    if (r.lb[j] <= -1e20 && r.ub[j] >= 1e20) {
      s += " " + n + " free\n";
      continue;
    }
    if (r.lb[j] != 0)
      s += " " + n + (r.lb[j] <= -1e20 ? " >= -inf\n" : " >= " + g17(r.lb[j]) + "\n");
    if (r.ub[j] < 1e20) s += " " + n + " <= " + g17(r.ub[j]) + "\n";
  }
  *out = s + "end\n";
  return true;
}

TEST(LpMpsCross, NetlibModelsReadTheSameThroughLpText) {
  const std::string dir = std::string(VARNO_MODEL_DATA_DIR) + "/netlib";
  int compared = 0;
  for (const char* name : {"afiro", "adlittle", "sc50a", "sc50b", "kb2", "share2b"}) {
    LpEnv e;
    const std::string path = dir + "/" + name + ".mps.gz";
    FILE* probe = fopen(path.c_str(), "rb");
    ASSERT_NE(probe, nullptr) << "missing test model " << path;
    fclose(probe);
    vrntextstream* s = nullptr;
    ASSERT_EQ(textstream_open(nullptr, e.env, path.c_str(), nullptr, nullptr, nullptr, nullptr, "r",
                              nullptr, 0, nullptr, "no_encoding", 4, &s),
              0);
    mpsread_result r{};
    ASSERT_EQ(mpsread_file(e.env, path.c_str(), s, 0, 0, 0, &r), 0) << name;
    e.close(&s);
    std::string text;
    if (!to_lp(r, &text)) {
      mpsread_result_free(e.env, &r);
      continue;
    }
    vrntextstream* ls = e.open(text);
    lpread_model* m = nullptr;
    ASSERT_EQ(lpread_problem(e.env, nullptr, ls, 0, &m), 0) << name << ": " << e.errors;
    e.close(&ls);
    ++compared;
    std::map<std::string, int> mps_col;
    for (int j = 0; j < r.cols; ++j) mps_col[r.colnames[j]] = j;
    // Row by row: sense, right-hand side and every coefficient by column name.
    ASSERT_EQ(m->rows->rows, r.rows) << name;
    std::vector<std::map<std::string, double>> mps_rows(r.rows);
    for (int j = 0; j < r.cols; ++j)
      for (int64_t k = r.matbeg[j]; k < r.matbeg[j] + r.matcnt[j]; ++k)
        mps_rows[r.matind[k]][r.colnames[j]] += r.matval[k];
    for (int i = 0; i < r.rows; ++i) {
      EXPECT_STREQ(names_get(m->rows->names, i), r.rownames[i]) << name;
      EXPECT_EQ(m->rows->senses[i], r.sense[i]) << name << " row " << i;
      EXPECT_EQ(m->rows->rhs[i], r.rhs[i]) << name << " row " << i;
      std::map<std::string, double> lp_row;
      for (int64_t k = m->rows->begin[i]; k < m->rows->begin[i + 1]; ++k)
        lp_row[names_get(m->columns, m->rows->indices[k])] += m->rows->values[k];
      EXPECT_EQ(lp_row, mps_rows[i]) << name << " row " << i;
    }
    // Objective, constant and bounds by column name.
    const vrnreadbuf* o = m->objectives;
    EXPECT_EQ(o->offsets[0], r.objconst) << name;
    std::vector<double> lp_obj(m->ncols, 0.0);
    for (int64_t k = o->begin[0]; k < o->begin[1]; ++k) lp_obj[o->indices[k]] += o->values[k];
    for (int j = 0; j < m->ncols; ++j) {
      const int mj = mps_col.at(names_get(m->columns, j));
      EXPECT_EQ(lp_obj[j], r.obj[mj]) << name << " " << r.colnames[mj];
      EXPECT_EQ(m->lb[j], r.lb[mj] <= -1e20 ? -1e20 : r.lb[mj]) << name << " " << r.colnames[mj];
      EXPECT_EQ(m->ub[j], r.ub[mj]) << name << " " << r.colnames[mj];
    }
    lpread_model_free(e.env, &m);
    mpsread_result_free(e.env, &r);
  }
  EXPECT_GT(compared, 0) << "no netlib model had an LP text to compare";
}

}  // namespace
