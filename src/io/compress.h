// Compressed devices of text streams: gzip (zlib) and bzip2 (libbz2), each as
// a device on a named file, a reader over a memory block and a writer over a
// caller's byte device. Each opener makes the whole stream record: the nine
// device operations in the shared slot order, its own state after the common
// fields, and the transfer buffer (capacity bytes, in the same block as the
// record; a reader fills it at once, which is how it checks its input when it
// opens). The stream's other buffers, its converter and the choice between
// devices are the text stream's (textstream_open).
//
// Detection contract. Automatic compression tries the readers in turn while
// they answer 1423, so 1423 means "not this format" and nothing else. Data
// that carry a format's signature but are corrupt or end before their
// end-of-stream mark give 1426 instead, so that they are never read again as
// plain text. While reading, such an ending shows as a read of 0 bytes with
// the error operation set (and eof not set).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "io/iodev.h"
#include "io/textstream.h"

// File devices. mode: handed to the opener as it is; beginning with 'r' reads.
// Candidate names: gzip the name, then with ".gz", ".GZ", ".z", ".Z"; bzip2
// the name, then with ".bz2", ".BZ2". The first candidate that opens is used;
// a reading device then decompresses its first piece into the transfer
// buffer. The gzip reader passes data without a gzip header through as they
// are. Results: 0; 1423 no candidate opens for reading, or (bzip2) the first
// candidate that opens is not bzip2 data; 1422 no candidate opens for
// writing; 1426 data of the format that are corrupt or cut short; 1001 memory.
int streamdev_open_gzip_file(vrnallocator* alloc, const char* name, const char* mode,
                             size_t capacity, vrntextstream** place);
int streamdev_open_bzip2_file(vrnallocator* alloc, const char* name, const char* mode,
                              size_t capacity, vrntextstream** place);

// Readers over block[0..len), which stays the caller's and must outlive the
// stream. gzip accepts, in this order, a gzip or zlib header (window bits 47),
// a zlib header (0) and raw deflate (-15); raw deflate has no signature, so it
// is accepted only when its first piece fills the transfer buffer or ends the
// stream exactly at the end of the block. Concatenated gzip members and
// bzip2 streams are read one after the other. Results: 0; 1810 len above
// 0xFFFFFFFF; 1423 not this format; 1426 corrupt or cut-short data of the
// format; 1001 memory.
int streamdev_open_gzip_block(vrnallocator* alloc, const void* block, uint64_t len,
                              size_t capacity, vrntextstream** place);
int streamdev_open_bzip2_block(vrnallocator* alloc, const void* block, uint64_t len,
                               size_t capacity, vrntextstream** place);

// Compressing writers over dev (never closed or freed by the stream), with an
// input and an output buffer of bufsize bytes each; gzip wraps its deflate
// data in a gzip header, bzip2 uses 500000-byte blocks. Results: 0; 1003
// bufsize <= 0; 1004 dev NULL; 1811 writing 0 (these devices cannot read);
// 1422 the compressor does not start; 1001 memory.
int streamdev_open_gzip_iodev(vrnallocator* alloc, vrniodev* dev, size_t capacity,
                              vrntextstream** place, int bufsize, int writing);
int streamdev_open_bzip2_iodev(vrnallocator* alloc, vrniodev* dev, size_t capacity,
                               vrntextstream** place, int bufsize, int writing);

// Shared by the compressed devices.

// A zero-filled block of record_size + capacity + extra bytes from alloc
// whose start is the record; the transfer buffer follows at a 16-byte
// boundary (empty), then *extra_out (when extra > 0). NULL on failure.
vrntextstream* compress_alloc_stream(vrnallocator* alloc, size_t record_size, size_t capacity,
                                     size_t extra, unsigned char** extra_out);
// Frees a record made by compress_alloc_stream and clears *place.
void compress_free_stream(vrnallocator* alloc, vrntextstream** place);
// Empties the transfer buffer (a reader's rewind).
void compress_empty_transfer(vrntextstream* s);
// Allocation hooks that route the codecs' memory through alloc (their opaque).
void* compress_zalloc(void* opaque, unsigned items, unsigned size);
void compress_zfree(void* opaque, void* p);
void* compress_bzalloc(void* opaque, int items, int size);
void compress_bzfree(void* opaque, void* p);
// Signatures: gzip 1f 8b; bzip2 "BZh" and a block-size digit 1 to 9.
bool compress_is_gzip(const unsigned char* p, size_t n);
bool compress_is_bzip2(const unsigned char* p, size_t n);
