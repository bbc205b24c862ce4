// Report of an empty dispatch slot. It goes through the environment's own
// record, group 0, whatever family the failing stub belongs to, so that a
// recording environment records the report like any other call; when one of
// the three functions it needs is itself empty it stays silent.
#include "api/dispatch.h"
#include "api/gen/slots.h"
#include "runtime/err.h"

namespace {

using geterrorstring_fn = const char* (*)(CVRNENVptr, int, char*);
using getchannels_fn = int (*)(CVRNENVptr, VRNCHNL*, VRNCHNL*, VRNCHNL*, VRNCHNL*);
using msgstr_fn = int (*)(VRNENV, VRNCHNL, const char*);

}  // namespace

void api_report_unsupported(vrnenv* env, int code) {
  if (env == nullptr) return;
  auto geterrorstring = reinterpret_cast<geterrorstring_fn>(
      api_slot(env, 0, vrnslot::kPos_core, vrnslot::core_geterrorstring));
  auto getchannels = reinterpret_cast<getchannels_fn>(
      api_slot(env, 0, vrnslot::kPos_core, vrnslot::core_getchannels));
  auto msgstr = reinterpret_cast<msgstr_fn>(api_slot(env, 0, vrnslot::kPos_core, vrnslot::core_msgstr));
  if (geterrorstring == nullptr || getchannels == nullptr || msgstr == nullptr) return;

  char buffer[1024];
  const char* text = geterrorstring(env, code, buffer);
  if (text == nullptr) return;
  VRNCHNL error = nullptr;
  if (getchannels(env, nullptr, nullptr, &error, nullptr) != 0 || error == nullptr) return;
  msgstr(error->env, error, text);
}
