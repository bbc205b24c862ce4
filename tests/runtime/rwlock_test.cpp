#include "runtime/rwlock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "runtime/env.h"

namespace {

TEST(RwLock, InitRecordsTheRootAndDestroyIsIdempotent) {
  vrnenv root{}, child{};
  child.parent = &root;
  vrnrwlock lock{};
  ASSERT_EQ(thr_rwlock_init(&child, &lock), 0);
  EXPECT_EQ(lock.state, kRwlockReady);
  EXPECT_EQ(lock.owner, &root);
  thr_rwlock_destroy(&lock);
  EXPECT_EQ(lock.state, kRwlockDestroyed);
  thr_rwlock_destroy(&lock);
  EXPECT_EQ(lock.state, kRwlockDestroyed);
  vrnrwlock never{};  // initialisation never finished: no pthread lock to destroy
  never.state = kRwlockInitialising;
  thr_rwlock_destroy(&never);
  EXPECT_EQ(never.state, kRwlockDestroyed);
}

TEST(RwLock, UncontendedLockingAddsNoWait) {
  vrnenv env{};
  vrnrwlock lock{};
  ASSERT_EQ(thr_rwlock_init(&env, &lock), 0);
  ASSERT_EQ(thr_rwlock_read(&env, &lock), 0);
  ASSERT_EQ(thr_rwlock_read(&env, &lock), 0);  // readers share
  thr_rwlock_unlock(&lock);
  thr_rwlock_unlock(&lock);
  ASSERT_EQ(thr_rwlock_write(&env, &lock), 0);
  // A second write by the holder cannot be granted; it must not pass for held.
  EXPECT_EQ(thr_rwlock_write_raw(&env, &lock.lock), 1809);
  thr_rwlock_unlock(&lock);
  EXPECT_EQ(env_lock_wait_seconds(&env), 0.0);
  thr_rwlock_destroy(&lock);
}

// The waiting thread's environment is charged, the holder's is not.
TEST(RwLock, ContendedWaitAddsToTheWaitersSeconds) {
  vrnenv holder{}, waiter{};
  vrnrwlock lock{};
  ASSERT_EQ(thr_rwlock_init(&holder, &lock), 0);
  ASSERT_EQ(thr_rwlock_write(&holder, &lock), 0);
  std::atomic<bool> trying{false};
  int rc = -1;
  std::thread t([&] {
    trying = true;
    rc = thr_rwlock_read(&waiter, &lock);
    thr_rwlock_unlock(&lock);
  });
  while (!trying) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  thr_rwlock_unlock(&lock);
  t.join();
  EXPECT_EQ(rc, 0);
  EXPECT_GT(env_lock_wait_seconds(&waiter), 0.0);
  EXPECT_EQ(env_lock_wait_seconds(&holder), 0.0);
  env_lock_wait_reset(&waiter);
  EXPECT_EQ(env_lock_wait_seconds(&waiter), 0.0);
  thr_rwlock_destroy(&lock);
}

}  // namespace
