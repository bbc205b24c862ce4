// Thread-current allocator: memory that a library without a handle argument
// (the XML parser, number conversion) takes on behalf of the calling
// environment. One process-wide thread-specific key holds, per thread, the
// record installed by the code that calls into such a library.
#include <pthread.h>

#include "runtime/mem.h"

namespace {

pthread_key_t tlsAllocatorKey;
int tlsAllocatorKeyInitialized = 0;
pthread_mutex_t key_mutex = PTHREAD_MUTEX_INITIALIZER;  // guards creation and deletion
char unchanged_mark;                                    // its address is the mark

// Creating the key on first use keeps a swap made before global
// initialisation (a stand-alone reader, a unit test) from touching an
// uncreated key.
bool key_ready() {
  if (__atomic_load_n(&tlsAllocatorKeyInitialized, __ATOMIC_ACQUIRE)) return true;
  return mem_tls_key_create() == 0;
}

// With nothing installed the default record serves, rather than a NULL
// dereference inside a third-party library.
vrnallocator* current() {
  vrnallocator* a = mem_tls_get();
  return a != nullptr ? a->self : mem_default_allocator;
}

}  // namespace

vrnallocator* const tlsAllocatorUnchanged = reinterpret_cast<vrnallocator*>(&unchanged_mark);

int mem_tls_key_create(void) {
  pthread_mutex_lock(&key_mutex);
  int rc = 0;
  if (!tlsAllocatorKeyInitialized) {
    rc = pthread_key_create(&tlsAllocatorKey, nullptr);
    if (rc == 0) __atomic_store_n(&tlsAllocatorKeyInitialized, 1, __ATOMIC_RELEASE);
  }
  pthread_mutex_unlock(&key_mutex);
  return rc;
}

void mem_tls_key_delete(void) {
  pthread_mutex_lock(&key_mutex);
  if (tlsAllocatorKeyInitialized) {
    __atomic_store_n(&tlsAllocatorKeyInitialized, 0, __ATOMIC_RELEASE);
    pthread_key_delete(tlsAllocatorKey);
  }
  pthread_mutex_unlock(&key_mutex);
}

vrnallocator* mem_tls_swap(vrnallocator* rec) {
  if (!key_ready()) return nullptr;
  auto* prev = static_cast<vrnallocator*>(pthread_getspecific(tlsAllocatorKey));
  pthread_setspecific(tlsAllocatorKey, rec);
  return prev;
}

vrnallocator* mem_tls_get(void) {
  if (!__atomic_load_n(&tlsAllocatorKeyInitialized, __ATOMIC_ACQUIRE)) return nullptr;
  return static_cast<vrnallocator*>(pthread_getspecific(tlsAllocatorKey));
}

void mem_tls_restore(vrnallocator* prev) {
  if (prev == tlsAllocatorUnchanged) return;
  if (key_ready()) pthread_setspecific(tlsAllocatorKey, prev);
}

void* mem_tls_malloc(size_t size) {
  vrnallocator* a = current();
  return a->malloc(a, size);
}

void* mem_tls_realloc(void* p, size_t size) {
  vrnallocator* a = current();
  return a->realloc(a, p, size);
}

void mem_tls_free(void* p) {
  vrnallocator* a = current();
  a->free(a, p);
}

void* mem_xml_malloc(size_t size) { return mem_tls_malloc(size); }
void* mem_xml_realloc(void* p, size_t size) { return mem_tls_realloc(p, size); }
void mem_xml_free(void* p) { mem_tls_free(p); }
