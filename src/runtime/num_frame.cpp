// Conversion frames and the entry points over the C core: install a frame
// as the thread-current allocator, run the core behind its recovery point,
// release every block and restore the previous allocator on every path.
#include <errno.h>
#include <pthread.h>

#include "runtime/num_core.h"
#include "runtime/numconv.h"

namespace {

pthread_mutex_t lckgdtoa[2] = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_MUTEX_INITIALIZER};

// Installs f over base. False when the thread-current slot could not take
// it: the core must never run without its recovery point.
bool frame_open(vrnconvframe* f, vrnallocator* base, vrnallocator** prev) {
  mem_frame_init(&f->frame, base != nullptr ? base : mem_default_allocator);
  *prev = mem_tls_swap(&f->frame.rec.fns);
  return mem_tls_get() == &f->frame.rec.fns;
}

void frame_close(vrnconvframe* f, vrnallocator* prev) {
  mem_frame_release(&f->frame);
  mem_tls_restore(prev);
}

vrnallocator* current_base() {
  vrnallocator* a = mem_tls_get();
  return a != nullptr ? a : mem_default_allocator;
}

}  // namespace

extern "C" void* num_core_alloc(size_t size) { return mem_tls_malloc(size); }
extern "C" void num_core_free(void* p) { mem_tls_free(p); }
extern "C" jmp_buf* num_core_recovery(void) {
  return &reinterpret_cast<vrnconvframe*>(mem_tls_get())->recover;
}

double num_strtod(const char* text, char** end) {
  vrnconvframe f;
  vrnallocator* prev = nullptr;
  double v = 0.0;
  int rc = -1;
  if (frame_open(&f, current_base(), &prev))
    rc = num_core_guarded_strtod(&f.recover, text, end, &v);
  frame_close(&f, prev);
  if (rc != 0) {
    if (end != nullptr) *end = const_cast<char*>(text);
    errno = ENOMEM;
    return 0.0;
  }
  return v;
}

char* num_dtoa(double value, int mode, int ndigits, int* decpt, int* sign, char** rve, char* buf,
               size_t blen) {
  vrnconvframe f;
  vrnallocator* prev = nullptr;
  char* digits = nullptr;
  if (frame_open(&f, current_base(), &prev)) {
    if (num_core_guarded_dtoa(&f.recover, value, mode, ndigits, decpt, sign, rve, buf, blen,
                              &digits) != 0) {
      digits = nullptr;
    }
  }
  frame_close(&f, prev);
  return digits;
}

int num_text_to_double(vrnallocator* base, const char* text, double* out) {
  vrnconvframe f;
  vrnallocator* prev = nullptr;
  double v = 0.0;
  char* end = nullptr;
  int rc = -1;
  if (frame_open(&f, base, &prev)) rc = num_core_guarded_strtod(&f.recover, text, &end, &v);
  frame_close(&f, prev);
  if (rc != 0) return -1;
  *out = v;
  return end != text ? 1 : 0;
}

// Digits of value for the formatter, behind a frame over base. 0, or 1001
// when an allocation failed.
int num_digits_framed(vrnallocator* base, double value, int mode, int ndigits, int* decpt,
                      int* sign, char* buf, size_t blen) {
  vrnconvframe f;
  vrnallocator* prev = nullptr;
  char* digits = nullptr;
  int rc = -1;
  if (frame_open(&f, base, &prev)) {
    rc = num_core_guarded_dtoa(&f.recover, value, mode, ndigits, decpt, sign, nullptr, buf, blen,
                               &digits);
  }
  frame_close(&f, prev);
  return rc == 0 && digits != nullptr ? 0 : VRNERR_NO_MEMORY;
}

void num_lock(int index) { pthread_mutex_lock(&lckgdtoa[index & 1]); }
void num_unlock(int index) { pthread_mutex_unlock(&lckgdtoa[index & 1]); }

void num_set_errno(int code) { errno = code; }
int num_get_errno(void) { return errno; }

void num_init(void) {}
void num_fini(void) {}
