// A client allocator for tests: counts live blocks and requests, and can fail
// its k-th request once (transient) or every request from the k-th on
// (persistent). Requests are malloc, calloc, memalign and realloc; free never
// fails. Used by the out-of-memory sweeps. Requests from several threads
// are counted under one lock, so parallel code may run on it.
#pragma once

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>

#include "varno.h"

struct TestAllocator {
  vrnallocator rec;         // first member: the slots receive &rec
  int64_t live = 0;         // blocks handed out and not yet freed
  int64_t requests = 0;     // requests since the last arm()
  int64_t fail_at = 0;      // request number that fails first; 0 = disarmed
  bool persistent = false;  // fail every request from fail_at on
  int64_t injected = 0;     // failures injected since the last arm()
  std::mutex lock;          // guards the counters while threads allocate

  TestAllocator() : rec{&rec, do_malloc, do_calloc, do_memalign, do_realloc, do_free} {}
  TestAllocator(const TestAllocator&) = delete;
  TestAllocator& operator=(const TestAllocator&) = delete;

  vrnallocator* get() { return &rec; }
  void arm(int64_t k, bool fail_from_k_on) {
    requests = 0;
    injected = 0;
    fail_at = k;
    persistent = fail_from_k_on;
  }
  void disarm() { fail_at = 0; }

 private:
  static TestAllocator* of(vrnallocator* self) { return reinterpret_cast<TestAllocator*>(self); }
  bool refuse() {
    std::lock_guard<std::mutex> hold(lock);
    ++requests;
    const bool hit = fail_at > 0 && (persistent ? requests >= fail_at : requests == fail_at);
    if (hit) ++injected;
    return hit;
  }
  static void* counted(TestAllocator* t, void* p) {
    std::lock_guard<std::mutex> hold(t->lock);
    if (p != nullptr) ++t->live;
    return p;
  }
  static void* do_malloc(vrnallocator* self, size_t size) {
    TestAllocator* t = of(self);
    return t->refuse() ? nullptr : counted(t, malloc(size));
  }
  static void* do_calloc(vrnallocator* self, size_t n, size_t size) {
    TestAllocator* t = of(self);
    return t->refuse() ? nullptr : counted(t, calloc(n, size));
  }
  static void* do_memalign(vrnallocator* self, size_t align, size_t size) {
    TestAllocator* t = of(self);
    void* p = nullptr;
    if (t->refuse() || posix_memalign(&p, align, size) != 0) return nullptr;
    return counted(t, p);
  }
  static void* do_realloc(vrnallocator* self, void* p, size_t size) {
    TestAllocator* t = of(self);
    if (t->refuse()) return nullptr;
    void* q = realloc(p, size);
    if (q != nullptr && p == nullptr) counted(t, q);
    return q;
  }
  static void do_free(vrnallocator* self, void* p) {
    if (p == nullptr) return;
    {
      std::lock_guard<std::mutex> hold(of(self)->lock);
      --of(self)->live;
    }
    free(p);
  }
};
