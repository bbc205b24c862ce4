// The problem-assembly buffer: growable parallel arrays in compressed-row
// form with a name store, in which a model reader collects rows (ordinary
// rows, user cuts, lazy constraints, objectives), indicator rows or SOS sets
// without knowing their number in advance. The reader takes the arrays out
// (or reads them in place) and installs them; the buffer is then freed.
#pragma once

#include <stdint.h>

struct vrnenv;
struct vrnnames;

namespace varno {
constexpr int kReadbufRows = 0;        // ordinary rows, cuts, objectives
constexpr int kReadbufIndicators = 1;  // indicator rows
constexpr int kReadbufSos = 2;         // SOS sets
}  // namespace varno

// Invariants: begin[0] = 0; begin[rows] = nnz; row r holds positions
// begin[r] .. begin[r + 1] - 1; rows <= rowcap; nnz <= nzcap; names holds one
// name per completed row. Arrays of a kind that does not use them are NULL.
struct vrnreadbuf {
  int32_t rows;          // rows (sets) completed
  int64_t nnz;           // entries in indices and values
  int64_t* begin;        // rowcap + 1 entries
  int32_t* indices;      // nzcap entries: column of each entry (SOS: member column)
  double* values;        // nzcap entries: coefficient (SOS: member weight)
  char* senses;          // rowcap, kinds 0 and 1
  double* rhs;           // rowcap, kinds 0 and 1
  int32_t* indcols;      // rowcap, kind 1: indicator column
  int32_t* indtypes;     // rowcap, kind 1: type 1..3, negative when triggered by 0
  double* second;        // rowcap, kind 1: second value, zero-filled
  char* sostypes;        // rowcap, kind 2: set type letter
  int32_t kind;          // kReadbuf*, fixed at creation
  vrnnames* names;       // one name per row; defaults from the prefix letter
  int32_t rowcap;        // entries of the per-row arrays
  int64_t nzcap;         // entries of indices and values
  int32_t multiobj;      // 1: an objectives buffer holding several objectives
  int32_t* priorities;   // rowcap, kind 0: objective priority
  double* weights;       // rowcap, kind 0: objective weight
  double* abstols;       // rowcap, kind 0: absolute tolerance
  double* reltols;       // rowcap, kind 0: relative tolerance
  double* offsets;       // rowcap, kind 0: objective constant
};

// A new empty buffer (capacities below 1 become 1). NULL with *status
// (1001, 1012, 1234) and nothing left allocated; else *status 0.
vrnreadbuf* readbuf_create(vrnenv* env, int rowcap, int64_t nzcap, int letter, int kind,
                           int* status);
// Frees every array present, the name store and the record; clears *buf.
void readbuf_free(vrnenv* env, vrnreadbuf** buf);
// Empties the buffer, keeping its capacities.
void readbuf_reset(vrnreadbuf* buf);
// Row capacity to floor(c * 1.2 + 100) (at most 2147483647). 1012 when it
// cannot grow (nothing changed); 1001 with the old capacity kept.
void readbuf_grow_rows(vrnenv* env, vrnreadbuf* buf, int* status);
// Nonzero capacity likewise; *idx and *val (optional) get the first free
// entries of the index and value arrays.
void readbuf_grow_nonzeros(vrnenv* env, vrnreadbuf* buf, int32_t** idx, double** val,
                           int* status);
// Adds the values of repeated columns within each row into the first
// occurrence, removes the repeats and compacts the rows. Every index must lie
// in 0 .. ncols - 1. 0 or 1001 (nothing changed).
int readbuf_merge_duplicates(vrnenv* env, vrnreadbuf* buf, int ncols);
// Appends one row: name (NULL: default), its entries, sense and right-hand
// side (kinds 0, 1) or set type (kind 2), growing as needed. 0, 1001, 1012.
int readbuf_add_row(vrnenv* env, vrnreadbuf* buf, const char* name, int64_t n,
                    const int32_t* idx, const double* val, char sense, double rhs);
// Hands each array whose out pointer is given to the caller (who frees it
// with env's allocator), then frees the rest and clears *buf. Senses and
// right-hand sides only for kinds 0 and 1, indicator arrays only for kind 1,
// SOS types only for kind 2; other out pointers stay unwritten.
void readbuf_take_arrays(vrnenv* env, vrnreadbuf** buf, int32_t* rows, int64_t* nnz,
                         int64_t** begin, int32_t** indices, double** values, char** senses,
                         double** rhs, int32_t** indcols, int32_t** indtypes, double** second,
                         char** sostypes, vrnnames** names, int32_t* rowcap, int64_t* nzcap);
