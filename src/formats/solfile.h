// XML solution and MIP-start files. One format serves both: a solution file
// holds a VARNOSolution with per-column values, reduced costs and basis
// statuses and per-row slacks and duals; a MIP-start file holds one
// VARNOSolution per start whose variables carry values only, under a
// VARNOSolutions root. The readers drive the XML parser themselves over raw
// blocks of the stream, letting it detect the encoding; installing what they
// return is left to the read entry points.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnnames;
struct vrntextstream;
struct vrniodev;

// Arrays handed out by solfile_read, each from the environment's allocator
// and NULL when the file gave nothing for it.
struct vrnsolread {
  int32_t* cstat;  // per column: 0 LL, 1 BS, 2 UL, 3 SB; -1 listed without status
  int32_t* rstat;  // per row, likewise
  double* x;       // column values
  double* slack;   // row slacks
  double* dj;      // reduced costs
  double* pi;      // row duals
};

// Reads the first solution of the stream against ncols columns and nrows
// rows (names may be NULL: entries are then matched by index). Values come
// out when at least one entry carried them; statuses when at least one entry
// of either side carried one, or when both counts are 0. Unknown names,
// indices out of range and repeated entries are warned about (the first 20,
// then a count). 0; 1003 negative count; 1004 NULL out; 1001; a stream status;
// -1425 malformed XML, -1434 / -1435 bad numbers, -1551 a bad status text,
// each already printed. After a failure *out holds nothing.
int solfile_read(vrnenv* env, vrntextstream* stream, int32_t ncols, int32_t nrows,
                 const vrnnames* colnames, const vrnnames* rownames, vrnsolread* out);
void solfile_read_free(vrnenv* env, vrnsolread* out);

// Starts read by mipstart_file_read: start s holds entries beg[s] ..
// beg[s+1]-1 (the last up to nnz-1). A level-2 to level-4 start lists only
// part of the columns; its write level tells the loader how to complete it.
struct vrnmipstartread {
  int32_t count;     // starts
  int64_t nnz;       // entries of all starts
  int32_t cap;       // slots of beg, effort and level
  int64_t nnz_cap;   // slots of ind and val
  int64_t* beg;      // per start
  int32_t* ind;      // per entry: column
  double* val;       // per entry: value (1e20 when the entry gave none)
  int32_t* effort;   // per start: effort level (0 when absent)
  int32_t* level;    // per start: write level (1 when absent)
  vrnnames* names;   // exactly count names ("m<k>" when absent)
};

// Reads every start of the stream against ncols columns. The first
// VARNOSolution must open with a header (else -1425 "header section is
// missing"); a later one without a header gets effort 0, write level 1 and
// a default name. Statuses as for solfile_read; *out (all zero on entry) is
// filled whatever the status and freed by mipstart_read_free.
int mipstart_file_read(vrnenv* env, vrntextstream* stream, int32_t ncols,
                       const vrnnames* colnames, vrnmipstartread* out);
void mipstart_read_free(vrnenv* env, vrnmipstartread* out);

// Writers. A NULL or empty file name gives 1421; dev NULL writes the named
// file (compression by suffix), else onto the device. Without a solution
// (none can exist before an optimiser has run) 1217 and nothing is opened.
// index -1 the current solution, 0 and up a pool member (1200 beyond the
// pool, which is empty).
int solfile_write(vrnenv* env, vrnlp* lp, const char* filename, void* reserved, int index);
int solfile_write_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                      void* reserved, int index);
int solfile_write_pool_all(vrnenv* env, vrnlp* lp, const char* filename);
int solfile_write_pool_all_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev);
// MIP starts begin .. end in one VARNOSolutions document: 3020 without
// starts, 1200 after the range message naming "VRNwritemipstarts"; end below
// begin writes an empty root. The write level parameter decides which
// entries appear (0 counts as 2: discrete columns only).
int mipstart_file_write(vrnenv* env, vrnlp* lp, const char* filename, int32_t begin,
                        int32_t end);
int mipstart_file_write_dev(vrnenv* env, vrnlp* lp, const char* filename, vrniodev* dev,
                            int32_t begin, int32_t end);
