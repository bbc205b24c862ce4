// Message channels: a channel is a list of destinations (screen, text stream,
// client function), each written under its own mutex.
#pragma once

#include <pthread.h>
#include <stdint.h>

#include "varno.h"

struct vrnenv;
struct vrntextstream;  // io: encoded text stream
struct vrnchannel;

struct vrnchnldest {
  vrnchannel* channel;        // owner while linked
  vrnchnldest* next;          // next destination of the list
  pthread_mutex_t* mutex;     // guards writes; the environment's own mutex for the screen
  vrntextstream* stream;      // NULL until first use for the screen destination
  int32_t flags;              // 1 owns stream, 2 allocated node, 4 screen linked
};

struct vrnchannel {
  vrnenv* env;                // owner; its allocator serves the channel's memory
  vrnchnldest* head;          // most recently added first
  vrnchnldest screen;         // inline screen destination
};
