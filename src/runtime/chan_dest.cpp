// Channel set-up and the destinations of a channel.
#include <pthread.h>
#include <string.h>

#include "io/textstream.h"
#include "params/params.h"
#include "runtime/chan.h"
#include "runtime/chan_internal.h"
#include "runtime/env.h"
#include "runtime/mem.h"

namespace {

// An added destination and its mutex live in one block.
struct OwnDest {
  vrnchnldest dest;
  pthread_mutex_t mutex;
};

vrnallocator* allocator_of(vrnenv* env, vrnchannel* channel) {
  if (env != nullptr) return env->allocator;
  return channel->env != nullptr ? channel->env->allocator : nullptr;
}

// Closes an owned stream, unlinks the node and releases it (or, for the
// screen, clears it). Returns the status of closing the stream.
int remove_dest(vrnchannel* channel, vrnchnldest* dest) {
  vrnallocator* alloc = allocator_of(nullptr, channel);
  int rc = 0;
  if ((dest->flags & VRN_DEST_OWNS_STREAM) != 0) rc = textstream_close(alloc, 0, &dest->stream);
  for (vrnchnldest** link = &channel->head; *link != nullptr; link = &(*link)->next) {
    if (*link == dest) {
      *link = dest->next;
      break;
    }
  }
  if ((dest->flags & VRN_DEST_ALLOCATED) != 0) {
    pthread_mutex_destroy(dest->mutex);
    mem_free_null(alloc, &dest);
  } else {
    dest->channel = nullptr;
    dest->next = nullptr;
    dest->stream = nullptr;
    dest->flags = 0;
  }
  return rc;
}

int add_dest(vrnenv* env, vrnchannel* channel, vrntextstream* stream, int32_t flags) {
  if (channel == nullptr) return VRNERR_NO_CHANNEL;
  vrnallocator* alloc = allocator_of(env, channel);
  auto* node = static_cast<OwnDest*>(mem_calloc(alloc, 1, sizeof(OwnDest)));
  if (node == nullptr) return VRNERR_NO_MEMORY;
  if (pthread_mutex_init(&node->mutex, nullptr) != 0) {
    mem_free_null(alloc, &node);
    return VRNERR_THREAD_FAILED;
  }
  node->dest.channel = channel;
  node->dest.mutex = &node->mutex;
  node->dest.stream = stream;
  node->dest.flags = VRN_DEST_ALLOCATED | flags;
  node->dest.next = channel->head;
  channel->head = &node->dest;
  return 0;
}

}  // namespace

void chan_dest_lock(vrnchnldest* dest) {
  if (dest->mutex != nullptr) pthread_mutex_lock(dest->mutex);
}

void chan_dest_unlock(vrnchnldest* dest) {
  if (dest->mutex != nullptr) pthread_mutex_unlock(dest->mutex);
}

void chan_init(vrnenv* env, vrnchannel* channel) {
  memset(channel, 0, sizeof *channel);
  channel->env = env;
  channel->screen.mutex = env != nullptr ? env->own_mutex : nullptr;
}

void chan_clear(vrnenv* env, vrnchannel* channel) {
  if (channel == nullptr) return;
  (void)chan_disconnect(env, channel);
  memset(channel, 0, sizeof *channel);
}

void chan_add_default_dest(vrnchannel* channel) {
  if (channel == nullptr || (channel->screen.flags & VRN_DEST_SCREEN_LINKED) != 0) return;
  channel->screen.channel = channel;
  channel->screen.stream = nullptr;
  channel->screen.flags = VRN_DEST_SCREEN_LINKED;
  channel->screen.next = channel->head;
  channel->head = &channel->screen;
}

void chan_remove_default_dest(vrnchannel* channel) {
  if (channel == nullptr || (channel->screen.flags & VRN_DEST_SCREEN_LINKED) == 0) return;
  (void)remove_dest(channel, &channel->screen);
}

int chan_add_stream_dest(vrnenv* env, vrnchannel* channel, vrntextstream* stream) {
  return add_dest(env, channel, stream, 0);
}

int chan_add_owned_stream_dest(vrnenv* env, vrnchannel* channel, vrntextstream* stream) {
  return add_dest(env, channel, stream, VRN_DEST_OWNS_STREAM);
}

int chan_del_stream_dest(vrnenv* env, vrnchannel* channel, vrntextstream* stream) {
  (void)env;
  if (channel == nullptr) return 0;
  for (vrnchnldest* d = channel->head; d != nullptr; d = d->next) {
    if (d->stream == stream) {
      (void)remove_dest(channel, d);
      break;
    }
  }
  return 0;
}

int chan_del_file_dest(vrnenv* env, vrnchannel* channel, const FILE* file) {
  (void)env;
  if (channel == nullptr) return 0;
  for (vrnchnldest* d = channel->head; d != nullptr; d = d->next) {
    if (d->stream != nullptr && textstream_is_file(d->stream, file)) {
      (void)remove_dest(channel, d);
      break;
    }
  }
  return 0;
}

int chan_add_func_dest(vrnenv* env, vrnchannel* channel, void* handle, VRNMSGFUNC fn) {
  if (channel == nullptr) return VRNERR_NO_CHANNEL;
  if (fn == nullptr) return VRNERR_NO_FUNCTION;
  int rc = add_dest(env, channel, nullptr, VRN_DEST_OWNS_STREAM);
  if (rc != 0) return rc;
  vrnchnldest* dest = channel->head;
  char encoding[kParamStrSize];
  rc = textstream_open(allocator_of(env, channel), env, nullptr, nullptr, nullptr, fn, nullptr,
                       nullptr, nullptr, 0, handle, chan_func_dest_encoding(env, encoding),
                       VRN_TEXT_NO_COMPRESSION, &dest->stream);
  if (rc != 0) (void)remove_dest(channel, dest);
  return rc;
}

int chan_del_func_dest(vrnenv* env, vrnchannel* channel, void* handle, VRNMSGFUNC fn) {
  (void)env;
  if (channel == nullptr) return VRNERR_NO_CHANNEL;
  for (vrnchnldest* d = channel->head; d != nullptr; d = d->next) {
    if (d->stream != nullptr && textstream_is_sink(d->stream, handle, fn)) {
      return remove_dest(channel, d);
    }
  }
  return VRNERR_NO_FUNCTION;
}

int chan_disconnect(vrnenv* env, vrnchannel* channel) {
  (void)env;
  if (channel == nullptr) return 0;
  int first = 0;
  while (channel->head != nullptr) {
    vrnchnldest* d = channel->head;
    const int rc = chan_dest_flush(d);
    if (first == 0) first = rc;
    (void)remove_dest(channel, d);
  }
  return first;
}

int chan_flush(vrnchannel* channel) {
  if (channel == nullptr) return 0;
  int first = 0;
  for (vrnchnldest* d = channel->head; d != nullptr; d = d->next) {
    const int rc = chan_dest_flush(d);
    if (first == 0) first = rc;
  }
  return first;
}

int chan_dest_flush(vrnchnldest* dest) {
  chan_dest_lock(dest);
  const int rc = dest->stream != nullptr ? textstream_flush(dest->stream) : 0;
  chan_dest_unlock(dest);
  return rc;
}
