// Problem and network handles passed through a byte stream: one 16-byte
// record, the object's address in host byte order followed by 8 zero bytes.
// It names an object of this process, not its contents. An address read
// back is only a number: it is used only once it is found among the objects
// attached to the environment's root, so forged bytes or an object of
// another environment are refused without ever being followed.
#include <string.h>

#include "api/serializer.h"
#include "problem/lp_util.h"
#include "runtime/check.h"

namespace {

constexpr int64_t kHandleRecordBytes = 16;

// The object of this kind attached to env's root at this address, or NULL.
// Only the list's own pointers are read.
void* attached_object(vrnenv* env, uintptr_t address, int32_t kind) {
  vrnenv* root = env_root(env, nullptr);
  if (root == nullptr) return nullptr;
  for (const vrnobjlink* p = root->list_head; p != nullptr; p = p->next) {
    if (p->kind == kind && reinterpret_cast<uintptr_t>(p->object) == address) return p->object;
  }
  return nullptr;
}

int read_record(void* stream, uintptr_t* address) {
  *address = 0;
  auto* deser = static_cast<vrndeserializer*>(stream);
  if (deser->get_bytes == nullptr) return 1004;
  unsigned char record[kHandleRecordBytes] = {};
  if (int rc = deser->get_bytes(deser, kHandleRecordBytes, record)) return rc;
  memcpy(address, record, sizeof *address);
  return 0;
}

int write_record(void* stream, const void* object) {
  auto* ser = static_cast<vrnserializer*>(stream);
  if (ser->put_bytes == nullptr) return 1004;
  unsigned char record[kHandleRecordBytes] = {};
  const uintptr_t address = reinterpret_cast<uintptr_t>(object);
  memcpy(record, &address, sizeof address);
  return ser->put_bytes(ser, kHandleRecordBytes, record);
}

// Reads a record and finds its object: NULL for a NULL address, 1003 for
// an address that names no object of this kind in env.
int load_object(vrnenv* env, void* stream, int32_t kind, void** out) {
  *out = nullptr;
  uintptr_t address = 0;
  if (int rc = read_record(stream, &address)) return rc;
  if (address == 0) return 0;
  void* object = attached_object(env, address, kind);
  if (object == nullptr) return 1003;
  *out = object;
  return 0;
}

}  // namespace

int lp_handle_load(vrnenv* env, void* handle, vrnlp** out) {
  void* object = nullptr;
  *out = nullptr;
  if (int rc = load_object(env, handle, VRN_OBJ_PROBLEM, &object)) return rc;
  vrnlp* lp = static_cast<vrnlp*>(object);
  if (lp != nullptr) {
    if (int rc = api_check_env(env, lp)) return rc;
  }
  *out = lp;
  return 0;
}

int lp_handle_store(vrnenv* env, void* handle, vrnlp* lp) {
  (void)env;
  return write_record(handle, lp);
}

bool net_is_attached(vrnenv* env, const vrnnet* net) {
  return net != nullptr &&
         attached_object(env, reinterpret_cast<uintptr_t>(net), VRN_OBJ_NETWORK) != nullptr;
}

int net_handle_load(vrnenv* env, void* handle, vrnnet** out) {
  void* object = nullptr;
  *out = nullptr;
  if (int rc = load_object(env, handle, VRN_OBJ_NETWORK, &object)) return rc;
  *out = static_cast<vrnnet*>(object);
  return 0;
}

int net_handle_store(vrnenv* env, void* handle, const vrnnet* net) {
  if (!net_is_attached(env, net)) return 1009;
  return write_record(handle, net);
}
