// Reading and writing a whole problem by format choice.
#include "formats/lpwrite.h"
#include "formats/mpswrite.h"
#include "io/fileentry.h"
#include "io/filetype.h"
#include "problem/lp.h"

int file_read_problem(vrnenv* env, vrnlp* lp, const char* filename, const char* filetype) {
  const vrnfiletype type = file_type_from_name(filename, filetype);
  if (filetype != nullptr && type.kind == VRN_FILE_UNKNOWN) return 1424;
  return file_read_problem_as(env, lp, filename, type);
}

namespace {

// The writer of the format the name or type asks for: on the device when one
// is given, else on the named file.
int write_problem(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                  const char* filetype) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (filename == nullptr) return 1421;
  vrnwritekind kind;
  if (int rc = file_write_kind(filename, filetype, &kind)) return rc;
  switch (kind) {
    case VRN_WRITE_MPS:
      return dev ? mpswrite_dev(env, lp, filename, dev) : mpswrite_file(env, lp, filename);
    case VRN_WRITE_RMPS:
      return dev ? mpsrewrite_dev(env, lp, filename, dev) : mpsrewrite_file(env, lp, filename);
    case VRN_WRITE_LP:
      return dev ? lpwrite_dev(env, lp, filename, dev) : lpwrite_file(env, lp, filename);
    case VRN_WRITE_RLP:
      return dev ? lprewrite_dev(env, lp, filename, dev) : lprewrite_file(env, lp, filename);
    case VRN_WRITE_ALP:
      return dev ? alpwrite_dev(env, lp, filename, dev) : alpwrite_file(env, lp, filename);
    case VRN_WRITE_SAV:
      return dev ? sav_write_dev(env, lp, filename, dev) : sav_write_file(env, lp, filename);
  }
  return 1424;
}

}  // namespace

int file_write_problem(vrnenv* env, vrnlp* lp, const char* filename, const char* filetype) {
  return write_problem(env, lp, filename, nullptr, filetype);
}

int file_write_problem_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                           const char* filetype) {
  if (dev == nullptr) return 1004;
  return write_problem(env, lp, filename, dev, filetype);
}
