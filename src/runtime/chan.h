// Message channels: a channel is a list of destinations (screen, text stream,
// client function), each written under its own mutex. Every environment has
// four (error, warning, results, log); writers of files set up temporary ones
// over their output stream. A message is formatted once, cleaned to
// well-formed UTF-8 where the writer says so, and written to every destination.
#pragma once

#include <pthread.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "varno.h"

struct vrnenv;
struct vrntextstream;  // io: encoded text stream
struct vrnchannel;

enum vrnchnldestflag : int32_t {
  VRN_DEST_OWNS_STREAM = 1,  // the stream is closed when the destination is removed
  VRN_DEST_ALLOCATED = 2,    // node and its mutex are one block, freed on removal
  VRN_DEST_SCREEN_LINKED = 4,
};

struct vrnchnldest {
  vrnchannel* channel;     // owner while linked
  vrnchnldest* next;       // next destination of the list
  pthread_mutex_t* mutex;  // guards writes; the environment's own mutex for the screen
  vrntextstream* stream;   // NULL until first use for the screen destination
  int32_t flags;           // vrnchnldestflag bits
};

struct vrnchannel {
  vrnenv* env;         // owner; its allocator serves the channel's memory
  vrnchnldest* head;   // most recently added first
  vrnchnldest screen;  // inline screen destination
};

// Set-up. chan_init empties the channel (screen unlinked, its mutex the
// environment's own). chan_clear flushes and removes every destination and
// zeroes the channel; NULL does nothing.
void chan_init(vrnenv* env, vrnchannel* channel);
void chan_clear(vrnenv* env, vrnchannel* channel);

// Links the screen destination at the head unless it is linked (its stream
// on standard output opens on the first write); NULL does nothing.
void chan_add_default_dest(vrnchannel* channel);
// Unlinks the screen destination, closing the stream it opened.
void chan_remove_default_dest(vrnchannel* channel);

// Adds at the head a destination with its own mutex writing to stream, which
// stays the caller's. 1051 no channel, 1001 memory, 1234 mutex.
int chan_add_stream_dest(vrnenv* env, vrnchannel* channel, vrntextstream* stream);
// As chan_add_stream_dest, but the destination owns the stream and closes it
// when removed. On failure the stream is still the caller's.
int chan_add_owned_stream_dest(vrnenv* env, vrnchannel* channel, vrntextstream* stream);
// Removes the first destination writing to stream (closing it only when the
// destination owns it). 0.
int chan_del_stream_dest(vrnenv* env, vrnchannel* channel, vrntextstream* stream);
// Removes the first destination whose stream is uncompressed and on file;
// the FILE itself stays open. 0.
int chan_del_file_dest(vrnenv* env, vrnchannel* channel, const FILE* file);

// Core of VRNaddfuncdest: a destination whose owned stream hands every
// message to fn(handle, text), in the encoding of hidden parameter 1134 or,
// when that is empty, the interface encoding. 1051 no channel, 1053 no
// function, 1001, 1234, or the stream's status (nothing is left added).
int chan_add_func_dest(vrnenv* env, vrnchannel* channel, void* handle, VRNMSGFUNC fn);
// Core of VRNdelfuncdest: removes the first destination calling fn with
// handle and returns the status of closing its stream; 1051 no channel,
// 1053 no such destination.
int chan_del_func_dest(vrnenv* env, vrnchannel* channel, void* handle, VRNMSGFUNC fn);

// Core of VRNdisconnectchannel: flushes and removes every destination, the
// screen too; the first non-zero flush status, else 0. NULL: 0.
int chan_disconnect(vrnenv* env, vrnchannel* channel);
// Core of VRNflushchannel: flushes every destination under its mutex; the
// first non-zero status. NULL: 0.
int chan_flush(vrnchannel* channel);
// Flushes the destination's stream, if it has one, under its mutex.
int chan_dest_flush(vrnchnldest* dest);

// Writers. Each goes through the destinations in list order, each under its
// mutex, and returns the number of characters of the text (bytes that are
// not UTF-8 continuation bytes), also when nothing is written. A NULL
// channel writes nothing. The printf forms format into 2048 bytes (text cut
// at 2047) and clean it to UTF-8; chan_vmsg formats into 1024 bytes (cut at
// 1023) as it stands; chan_puts writes the string as it stands. The _alloc
// forms name the allocator for the write instead of the environment.
int chan_printf(vrnenv* env, vrnchannel* channel, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int chan_vprintf(vrnenv* env, vrnchannel* channel, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
int chan_printf_alloc(vrnallocator* alloc, vrnchannel* channel, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int chan_vmsg(vrnenv* env, vrnchannel* channel, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
int chan_vmsg_alloc(vrnallocator* alloc, vrnchannel* channel, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
int chan_puts(vrnenv* env, vrnchannel* channel, const char* text);
int chan_puts_alloc(vrnallocator* alloc, vrnchannel* channel, const char* text);

// Formats into buf (cut to size - 1 bytes, always terminated) and re-encodes
// the text in place as well-formed UTF-8, dropping malformed bytes. Returns
// the number of characters left.
int chan_vformat_utf8(char* buf, size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
// The cleaning step alone, on the first len bytes of buf; terminates the
// result and returns its number of characters.
int chan_clean_utf8(char* buf, size_t len);

// The environment's four channels (each output optional). 0.
int env_get_channels(vrnenv* env, VRNCHNL* results, VRNCHNL* warning, VRNCHNL* error, VRNCHNL* log);
// Flushes results, log, error and warning, ignoring their results. 0.
int env_flush_std_channels(vrnenv* env);

// Core of VRNsetlogfilename: closes the current log file (its destinations
// leave the four channels) and, with name and mode, opens the new one as a
// destination of all four. NULL name: 0; name without mode: 1004; 1001;
// a file that cannot be opened: 1422 is printed with the name on the error
// channel and -1422 returned. No log file stays open after a failure.
int env_set_log_file(vrnenv* env, const char* name, const char* mode);
// Core of VRNgetlogfilename: copies the log file's name ("" without one),
// at most size bytes (a short buffer gets no terminator); surplus = size -
// (length + 1) when given; 1207 when negative; 1004 for a positive size with
// no buffer. A negative size counts as 0.
int env_get_log_file_name(vrnenv* env, char* buf, int64_t size, int64_t* surplus);

// Opens the log file of parallel worker `index` on clone_env: env's working
// directory (parameter 1064) + "/clone<index>.log", appended to. A file that
// cannot be opened is reported on the clone's error channel and the result
// is 0: the run goes on without it. With header, the clone's log channel
// gets "\nLog for '<name>' Clone_<index> (V<version>) <local time>\n".
int log_open_clone(vrnenv* env, vrnenv* clone_env, const char* name, int index, int header);
