// Reading and writing a whole problem by format choice.
#include "formats/mpswrite.h"
#include "io/fileentry.h"
#include "io/filetype.h"
#include "problem/lp.h"

int file_read_problem(vrnenv* env, vrnlp* lp, const char* filename, const char* filetype) {
  const vrnfiletype type = file_type_from_name(filename, filetype);
  if (filetype != nullptr && type.kind == VRN_FILE_UNKNOWN) return 1424;
  return file_read_problem_as(env, lp, filename, type);
}

int file_write_problem(vrnenv* env, vrnlp* lp, const char* filename, const char* filetype) {
  if (int rc = lp_flush_pending(env, lp)) return rc;
  if (filename == nullptr) return 1421;
  vrnwritekind kind;
  if (int rc = file_write_kind(filename, filetype, &kind)) return rc;
  switch (kind) {
    case VRN_WRITE_MPS:
      return mpswrite_file(env, lp, filename);
    case VRN_WRITE_RMPS:
      return mpsrewrite_file(env, lp, filename);
    case VRN_WRITE_LP:
      return lpfile_write(env, lp, filename);
    case VRN_WRITE_RLP:
      return lpfile_rewrite(env, lp, filename);
    case VRN_WRITE_ALP:
      return lpfile_write_typed(env, lp, filename);
    case VRN_WRITE_SAV:
      return sav_write_file(env, lp, filename);
  }
  return 1424;
}
