// Basis files read into statuses and values, and the loading of such a file
// into a problem's start. A basis file names columns and rows; this reader
// finds them among the names it is given and never by position.
//
// Statuses are 0 at the lower bound, 1 basic, 2 at the upper bound, 3
// superbasic (for a free column: nonbasic at 0). A row's status is that of
// its slack, and a row value is the slack's value.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnlp;
struct vrnnames;
struct vrntextstream;

// Lenient reading warns about names it does not know and goes on; strict
// reading (a restart basis) refuses every mismatch, needs the long header
// with the counts and a closing ENDATA.
enum basread_mode : int {
  BASREAD_LENIENT = 'b',
  BASREAD_STRICT = 'x',
};

// Reads one basis file from s against cols column names and rows row names
// (stores of at least that many names; a store may be NULL only when its
// count is 0). cstat and rstat receive every status: unnamed columns 0,
// unnamed rows 1. sense (one letter per row) may be NULL; then SC, BR and SR
// records are refused with 1554. A file with SC or SR records hands over
// *cprim and *rprim (cols and rows entries, owned by the caller, also after
// a failure); otherwise both are set to NULL. The value of a 'G' row is
// negated on the way in, since files carry the negated slack.
// Statuses: 0; 1001, 1002, 1003, 1004 (no status array), 1219 (no name
// store); -1434/-1435 bad number, -1441 no NAME line, -1551 unknown record,
// -1553 missing code or name (strict: unreadable header counts), all
// printed; 1550 too few basic values (strict: too few basic statuses);
// 1552 (strict) no ENDATA; 1012 (strict) header count out of range, 9004
// header counts not the problem's, 9005/9006 unknown column/row name; the
// stream's status for a failed read.
int basread_stream(vrnenv* env, vrntextstream* s, int32_t cols, int32_t rows,
                   const vrnnames* colnames, const vrnnames* rownames, int32_t* cstat,
                   int32_t* rstat, double** cprim, double** rprim, const char* sense,
                   basread_mode mode);

// basread_stream in lenient mode; a failure is reported once on env's error
// channel and returned as a positive code.
int basread_lp(vrnenv* env, vrntextstream* s, int32_t cols, int32_t rows,
               const vrnnames* colnames, const vrnnames* rownames, int32_t* cstat,
               int32_t* rstat, double** cprim, double** rprim, const char* sense);

// Reads a basis file from an open stream into lp's start. A problem without
// names is read against the default names x1, x2, ... and c1, c2, ..., which
// it does not keep. Nonbasic columns of a file with values are put at their
// bound (or, without a finite one, made superbasic at 0). The stream stays
// open. 0, or a reader failure negated (already reported), or the status of
// the start installation; a failure leaves the start as it was.
int basread_load(vrnenv* env, vrnlp* lp, vrntextstream* s);

// basread_load over a memory block of len bytes (a negative length reads
// nothing), with the file encoding and the compression the data shows.
int basread_load_block(vrnenv* env, vrnlp* lp, const void* block, int64_t len);
